#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Slope of the segment from key a to key b; a segment of no length has none.
float Slope(const Keyframe& a, const Keyframe& b) {
  const float span = b.time - a.time;
  return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  return AnimationCurve{{time0, value0, KeyInterpolation::Linear},
                        {time1, value1, KeyInterpolation::Linear}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return AnimationCurve{{time0, value0, KeyInterpolation::Smooth},
                        {time1, value1, KeyInterpolation::Smooth}};
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve{{0.0f, value}}; }

void AnimationCurve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
    Log::Warning("A curve key at time " + std::to_string(key.time) + " with value " +
                 std::to_string(key.value) + " is not a finite number and is left out.");
    return;
  }
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float time, const Keyframe& k) { return time < k.time; });
  keys_.insert(at, key);
  UpdateTangents();
}

void AnimationCurve::UpdateTangents() {
  // Monotone cubic tangents: the average of the neighbouring slopes, zero where
  // the curve turns, and capped at three times the smaller slope so that a
  // smooth segment stays between its two key values.
  tangents_.assign(keys_.size(), 0.0f);
  for (std::size_t k = 1; k + 1 < keys_.size(); ++k) {
    const float before = Slope(keys_[k - 1], keys_[k]);
    const float after = Slope(keys_[k], keys_[k + 1]);
    if (before * after <= 0.0f) continue;
    const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
    const float average = 0.5f * (before + after);
    tangents_[k] = std::copysign(std::min(std::fabs(average), limit), average);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written so that a NaN time falls on the first key.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // The segment [keys[i], keys[i + 1]) that holds the time; it has a length,
  // since keys at one time are passed over by the search.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  if (a.interpolation == KeyInterpolation::Linear) return a.value + (b.value - a.value) * s;

  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * tangents_[i] + h01 * b.value + h11 * span * tangents_[i + 1];
}

}  // namespace engine
