#pragma once
// One animator's parameter values, laid out as its controller lists the
// parameters. Names and types are checked by the animator; this store works by
// index and holds the velocity that damped float changes carry from frame to frame.

#include <cstddef>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

class AnimatorParameters {
 public:
  // Every value back to its default; triggers clear.
  void Reset(const std::vector<AnimatorParameter>& definitions);

  [[nodiscard]] bool GetBool(std::size_t i) const { return values_[i].flag; }
  [[nodiscard]] float GetFloat(std::size_t i) const { return values_[i].number; }
  [[nodiscard]] int GetInt(std::size_t i) const { return values_[i].integer; }

  // Sets a bool, or a trigger (true sets it, false clears it).
  void SetFlag(std::size_t i, bool value) { values_[i].flag = value; }
  void SetInt(std::size_t i, int value) { values_[i].integer = value; }
  // Ends any damped approach under way.
  void SetFloat(std::size_t i, float value);
  // Moves the float toward target like a critically damped spring that would take
  // about dampTime seconds to get there, over a step of deltaTime; it never passes
  // the target. A dampTime of 0 sets the target at once; a step of 0 changes nothing.
  void DampFloat(std::size_t i, float target, float dampTime, float deltaTime);

  [[nodiscard]] bool Holds(const AnimatorController::Condition& condition) const;

 private:
  struct Value {
    AnimatorParameterType type;
    bool flag;
    float number;
    int integer;
    float velocity;
  };
  std::vector<Value> values_;
};

}  // namespace engine
