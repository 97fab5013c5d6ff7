#pragma once
// The animator component: plays an animator controller on its object. Each update,
// in scaled game time times the animator's speed, it advances the current state,
// takes at most one transition whose conditions hold, runs the state's behaviours
// and writes the clips' values to the properties they are bound to.
//
// A transition makes its destination the current state at once: the source's
// behaviours exit, then the destination's enter (one that both states share does
// neither). Over the transition's duration
// the source keeps playing underneath, and each property that both clips drive is
// blended linearly from the source's value to the destination's; a property that
// only one of them drives follows that clip alone, and keeps its last value when
// the blend ends. A transition may fire during a blend; the new blend then starts
// from whichever of the two blended states weighs more, and the other is dropped.
// The machine enters its first state when the animator starts, so the object
// tree is complete by then; a Play before then chooses that state.
// A controller has one layer: layer 0.
//
// Ownership: the controller and its clips are shared, read-only, with every other
// animator that plays them; each animator owns its parameter values, its own
// behaviour instances and its clips' bindings to its objects, and drops them all
// when it is destroyed or given another controller (without calling exit then).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/bound_clip.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/scene/component.h"

namespace engine {

class Animator final : public Component {
 public:
  // Puts every parameter back to its default, makes this animator's behaviours
  // and makes the default state current; it is entered when the animator next
  // updates. Refused, with a warning, from inside a behaviour's call, since the
  // behaviour itself would be destroyed under it.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const AnimatorController* Controller() const { return controller_.get(); }

  // A name the controller lacks, or a parameter of another type, is logged once
  // per name and changes nothing; queries then answer false or 0.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the float toward value, as if it took about dampTime seconds to get
  // there, over a step of deltaTime (usually the frame's).
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const;

  // Leaves the current state (even for itself) and enters the named one at the
  // normalised time, ending any blend; the clip's values are written at once.
  // Called from a behaviour, it takes effect when that behaviour call returns.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const;

  // Multiplies the game time the animator plays in; 0 holds it.
  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float speed);

  // This animator's first behaviour of type B, in the order added; null if none.
  template <typename B>
  [[nodiscard]] B* GetBehaviour() const {
    for (const auto& behaviour : behaviours_) {
      if (auto* typed = dynamic_cast<B*>(behaviour.get())) return typed;
    }
    return nullptr;
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Playback {
    std::size_t state = 0;
    float normalizedTime = 0.0f;
  };
  enum class Call { Enter, Update, Exit };

  void Advance(float deltaTime);
  void StartMachine();
  [[nodiscard]] const AnimatorController::Transition* FindTransition(float before, float now) const;
  [[nodiscard]] bool TransitionHolds(const AnimatorController::Transition& t, float before,
                                     float now) const;
  void TakeTransition(const AnimatorController::Transition& transition);
  // How far the blend under way has come, 0 to 1; only while one is.
  [[nodiscard]] float BlendWeight() const;
  void SwitchTo(std::size_t state, float normalizedTime);
  // For an enter or exit, otherState is the state the machine comes from or goes
  // to; behaviours that state shares with this one are not called.
  void RunBehaviours(Call call, const Playback& playback, std::optional<std::size_t> otherState);
  [[nodiscard]] bool SharesBehaviour(std::size_t state, std::size_t other,
                                     std::size_t behaviour) const;
  void RunPendingPlays();
  void ApplyPose();
  [[nodiscard]] const BoundClip* Bound(std::size_t state);

  [[nodiscard]] float StateLength(std::size_t state) const;
  [[nodiscard]] float ClipTime(const Playback& playback) const;
  [[nodiscard]] AnimatorStateInfo InfoOf(const Playback& playback) const;

  // The parameter's index if it exists and has the type; else logs.
  [[nodiscard]] std::optional<std::size_t> Parameter(std::string_view name,
                                                     AnimatorParameterType type,
                                                     std::string_view action) const;
  [[nodiscard]] bool CheckLayer(int layer, std::string_view action) const;
  void WarnOnce(const std::string& message) const;
  [[nodiscard]] std::string Context() const;

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters parameters_;
  // As the controller lists them; one instance may serve several states.
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<std::unique_ptr<BoundClip>> boundClips_;  // per state, bound on first use
  Playback current_;
  std::optional<Playback> fading_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  float speed_ = 1.0f;
  bool machineStarted_ = false;
  int behaviourDepth_ = 0;
  std::optional<Playback> pendingPlay_;
  mutable std::unordered_set<std::string> warned_;

  // Scratch space of ApplyPose, kept to spare allocations each frame.
  std::vector<PropertyValue> currentValues_;
  std::vector<PropertyValue> fadingValues_;
  std::vector<char> fadingBlended_;
};

}  // namespace engine
