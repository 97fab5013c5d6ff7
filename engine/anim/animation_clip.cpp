/*
 * Keeps a clip's curves by path, property and channel, and takes its length from their last keys
 * unless a positive, finite one was set; with no curves that is 0.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int ChannelOfSuffix(std::string_view suffix) {
  if (suffix.size() != 1) return -1;
  switch (suffix[0]) {
    case 'x':
    case 'r':
      return 0;
    case 'y':
    case 'g':
      return 1;
    case 'z':
    case 'b':
      return 2;
    case 'w':
    case 'a':
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// Only a known one-letter ending is split off: "color.a" becomes "color" with channel 3, while any
// other ending stays in the property name with channel -1. "color.r" and "color.x" address the
// same track.
void AnimationClip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
  std::string_view base = property;
  int channel = -1;
  if (const std::size_t dot = property.rfind('.'); dot != std::string_view::npos) {
    channel = ChannelOfSuffix(property.substr(dot + 1));
    if (channel >= 0) base = property.substr(0, dot);
  }
  for (ClipTrack& track : tracks_) {
    if (track.path == path && track.property == base && track.channel == channel) {
      track.curve = std::move(curve);
      return;
    }
  }
  tracks_.push_back(
      {std::move(path), std::string(property), std::string(base), channel, std::move(curve)});
}

float AnimationClip::Length() const {
  if (length_ > 0.0f && std::isfinite(length_)) return length_;
  float end = 0.0f;
  for (const ClipTrack& track : tracks_) end = std::max(end, track.curve.EndTime());
  return end;
}

}  // namespace engine
