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
    l.AddVector3<GameObject>(
        "localScale", [](const GameObject& o) { return o.GetTransform().LocalScale(); },
        [](GameObject& o, Vector3 v) { o.GetTransform().SetLocalScale(v); });
    return l;
  }();
  return list;
}

}  // namespace engine
