/*
 * Turns the tracks of a clip into bindings, then samples the curves and writes the results through
 * the bindings' getters and setters. The constructor merges tracks that drive the same property of
 * the same target into one binding. Evaluate fills one slot per binding, and Apply and
 * SameProperty take that same index, so the order of bindings_ must not change after construction.
 * Targets are looked up again at each use, since an object may go between two calls.
 */
#include "engine/anim/bound_clip.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Walks one child name at a time: "a/b" goes to child a, then to its child b. An empty path is the
// root itself, and the first name without a match ends the walk with null.
GameObject* FindByPath(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// The transform's values come first; then the components in their order, so the
// first component that offers a name is the one a clip drives.
bool FindProperty(GameObject& object, std::string_view name, Ref<EngineObject>& target,
                  AnimatedProperty& property) {
  if (const AnimatedProperty* p = TransformProperties().Find(name)) {
    target = Ref<EngineObject>(&object);
    property = *p;
    return true;
  }
  for (const auto& component : object.Components()) {
    // A component on its way out is passed over, so that a later one offering the same name can be
    // bound instead.
    if (component->IsBeingDestroyed()) continue;
    const auto* source = dynamic_cast<const AnimatedPropertySource*>(component.get());
    if (!source) continue;
    AnimatedPropertyList list;
    source->ListAnimatedProperties(list);
    if (const AnimatedProperty* p = list.Find(name)) {
      target = Ref<EngineObject>(component.get());
      property = *p;
      return true;
    }
  }
  return false;
}

std::string Describe(const ClipTrack& track) {
  return "'" + track.name + "' at '" + (track.path.empty() ? std::string(".") : track.path) + "'";
}

}  // namespace

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                     std::string_view context)
    : clip_(std::move(clip)) {
  const std::vector<ClipTrack>& tracks = clip_->Tracks();
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const ClipTrack& track = tracks[t];
    const std::string prefix = std::string(context) + ", clip '" + clip_->Name() + "': ";
    GameObject* object = FindByPath(root, track.path);
    if (!object) {
      Log::Warning(prefix + "no object at path '" + track.path + "'; the curve for " +
                   Describe(track) + " is not played.");
      continue;
    }
    Ref<EngineObject> target;
    AnimatedProperty property;
    if (!FindProperty(*object, track.property, target, property)) {
      Log::Warning(prefix + "'" + object->Name() + "' offers no property '" + track.property +
                   "'; the curve for " + Describe(track) + " is not played.");
      continue;
    }
    const int channels = ChannelCount(property.kind);
    // A single float accepts a track with no channel (negative) or channel 0. Any other kind needs
    // an explicit channel below its count, because the number later indexes the value's channels.
    const bool fits = property.kind == PropertyKind::Float
                          ? track.channel <= 0
                          : (track.channel >= 0 && track.channel < channels);
    if (!fits) {
      Log::Warning(prefix + "the curve for " + Describe(track) +
                   " names no channel of the property, which has " + std::to_string(channels) +
                   (channels == 1 ? " channel and takes no suffix" : " channels") +
                   "; it is not played.");
      continue;
    }
    const int channel = track.channel < 0 ? 0 : track.channel;

    Binding* binding = nullptr;
    for (Binding& b : bindings_) {
      // Three tracks for channels 0, 1 and 2 of one property end up as one binding with three
      // channels, so the property is set once with the whole value.
      if (b.target.Id() == target.Id() && b.property.name == property.name) binding = &b;
    }
    if (!binding) {
      bindings_.push_back({target, std::move(property), {}});
      binding = &bindings_.back();
    }
    binding->channels.push_back({channel, t});
  }
}

void BoundClip::Evaluate(float time, std::vector<PropertyValue>& out) const {
  out.resize(bindings_.size());
  const std::vector<ClipTrack>& tracks = clip_->Tracks();
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    EngineObject* target = b.target.Get();
    if (!target) {
      // The slot stays, zeroed, so that the later values keep the index of their binding.
      out[i] = {};
      continue;
    }
    // Starting from the current value preserves the channels without a curve: if only channel 1 is
    // animated, 0 and 2 pass through as read. Should two tracks name the same channel, the later
    // one wins.
    PropertyValue value = b.property.get(*target);
    for (const Channel& c : b.channels)
      value.channels[c.index] = tracks[c.track].curve.Evaluate(time);
    out[i] = value;
  }
}

void BoundClip::Apply(std::size_t property, const PropertyValue& value) const {
  const Binding& b = bindings_[property];
  if (EngineObject* target = b.target.Get()) b.property.set(*target, value);
}

// The same property may sit at different indices in two clips, so the match goes by target id and
// property name.
bool BoundClip::SameProperty(std::size_t i, const BoundClip& other, std::size_t j) const {
  const Binding& a = bindings_[i];
  const Binding& b = other.bindings_[j];
  return a.target.Id() == b.target.Id() && a.property.name == b.property.name;
}

}  // namespace engine
