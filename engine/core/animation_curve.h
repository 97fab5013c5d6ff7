#pragma once
// A value over time given by keyframes: the easing curves of fades (sampled on 0
// to 1) and the curves inside animation clips (sampled in seconds). Between two
// keys the curve runs straight or smoothly; before the first key and after the
// last it holds their values.

#include <initializer_list>
#include <vector>

namespace engine {

// How the curve runs from a key to the next one.
enum class KeyInterpolation {
  // A cubic through the keys that never overshoots them: flat at the first and
  // last key and at every peak or dip, so a two-key curve eases in and out.
  Smooth,
  Linear,
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  KeyInterpolation interpolation = KeyInterpolation::Smooth;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  [[nodiscard]] static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  [[nodiscard]] static AnimationCurve EaseInOut(float time0, float value0, float time1,
                                                float value1);
  [[nodiscard]] static AnimationCurve Constant(float value);

  // Keeps the keys ordered by time; a key at the time of an existing one comes
  // after it, which makes the curve jump there. Keys that are not finite are
  // refused with a warning.
  void AddKey(Keyframe key);

  // An empty curve is 0 everywhere.
  [[nodiscard]] float Evaluate(float time) const;

  [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }
  [[nodiscard]] bool Empty() const { return keys_.empty(); }
  // The time of the last key, or 0 without keys.
  [[nodiscard]] float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void UpdateTangents();

  std::vector<Keyframe> keys_;
  std::vector<float> tangents_;  // slope at each key, used by smooth segments
};

}  // namespace engine
