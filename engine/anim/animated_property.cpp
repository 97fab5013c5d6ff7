#include "engine/anim/animated_property.h"

#include "engine/scene/game_object.h"

namespace engine {

const AnimatedProperty* AnimatedPropertyList::Find(std::string_view name) const {
  for (const AnimatedProperty& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimatedPropertyList& TransformProperties() {
  static const AnimatedPropertyList list = [] {
    AnimatedPropertyList l;
    l.AddVector3<GameObject>(
        "localPosition", [](const GameObject& o) { return o.GetTransform().LocalPosition(); },
        [](GameObject& o, Vector3 v) { o.GetTransform().SetLocalPosition(v); });
    // Angles in degrees, as curves key turns; a clip that drives one axis should
    // key all three, since the others are read back from the rotation.
    l.AddVector3<GameObject>(
        "localEulerAngles", [](const GameObject& o) { return o.GetTransform().LocalEulerAngles(); },
        [](GameObject& o, Vector3 v) { o.GetTransform().SetLocalEulerAngles(v); });
    l.AddVector3<GameObject>(
        "localScale", [](const GameObject& o) { return o.GetTransform().LocalScale(); },
        [](GameObject& o, Vector3 v) { o.GetTransform().SetLocalScale(v); });
    return l;
  }();
  return list;
}

}  // namespace engine
