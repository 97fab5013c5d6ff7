#pragma once
// A clip bound to one object tree: each track resolved, once, to the property it
// drives. An animator keeps one per state it has played, so that sampling a frame
// is curve evaluation and a setter call, without name lookups.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_clip.h"

namespace engine {

class GameObject;

class BoundClip {
 public:
  // Tracks whose object or property cannot be found are logged, prefixed with
  // context, and left out; the rest of the clip still plays.
  BoundClip(std::shared_ptr<const AnimationClip> clip, GameObject& root, std::string_view context);

  [[nodiscard]] std::size_t PropertyCount() const { return bindings_.size(); }

  // The value of every bound property at the clip time (seconds): the animated
  // channels from the curves, the others as the object holds them now. The
  // property of an object that has gone since binding reads as zero and is
  // never written.
  void Evaluate(float time, std::vector<PropertyValue>& out) const;
  // Writes one value from Evaluate back to its property, if its object still lives.
  void Apply(std::size_t property, const PropertyValue& value) const;

  // Whether property i of this clip and property j of the other drive the same value.
  [[nodiscard]] bool SameProperty(std::size_t i, const BoundClip& other, std::size_t j) const;

 private:
  struct Channel {
    int index;
    std::size_t track;
  };
  struct Binding {
    Ref<EngineObject> target;
    AnimatedProperty property;
    std::vector<Channel> channels;
  };

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Binding> bindings_;
};

}  // namespace engine
