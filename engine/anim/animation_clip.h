#pragma once
// An animation clip: curves over time in seconds, each driving one channel of a
// named property of the animated object or of an object below it. A clip is data;
// animators share it and bind it to their own objects.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/animation_curve.h"

namespace engine {

struct ClipTrack {
  // Child names from the animated object down, joined by '/'; empty for the object itself.
  std::string path;
  // The name as written ("color.a"), and the property as offered by the object,
  // without the channel suffix ("color").
  std::string name;
  std::string property;
  // 0 to 3 for the suffixes .x .y .z .w or .r .g .b .a; -1 for a property named
  // without one (a float).
  int channel = -1;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }

  // Drives one channel: "opacity", "color.a", "localPosition.y", "localScale.x".
  // A second curve for the same path and channel replaces the first.
  void SetCurve(std::string path, std::string_view property, AnimationCurve curve);

  // The length in seconds: the one set, or else the time of the last key of all curves.
  [[nodiscard]] float Length() const;
  // A length of 0 or less returns to the length given by the keys.
  void SetLength(float seconds) { length_ = seconds; }

  [[nodiscard]] const std::vector<ClipTrack>& Tracks() const { return tracks_; }

 private:
  std::string name_;
  std::vector<ClipTrack> tracks_;
  float length_ = 0.0f;
};

}  // namespace engine
