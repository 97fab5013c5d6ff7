#pragma once
// How an animation clip reaches the values it drives. Every game object offers its
// transform's "localPosition", "localEulerAngles" (degrees) and "localScale"; a
// component offers more (a rect transform's "anchoredPosition", a canvas group's
// "alpha", an image's "color") by implementing AnimatedPropertySource.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

enum class PropertyKind { Float, Vector2, Vector3, Color };

// Channels a clip can address: a float has one, a vector x y (z), a colour r g b a.
[[nodiscard]] constexpr int ChannelCount(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Float:
      return 1;
    case PropertyKind::Vector2:
      return 2;
    case PropertyKind::Vector3:
      return 3;
    case PropertyKind::Color:
      break;
  }
  return 4;
}

// A property's value as channels, so that clips and blends treat every kind alike.
struct PropertyValue {
  std::array<float, 4> channels{};

  [[nodiscard]] static PropertyValue Of(float v) { return {{v, 0.0f, 0.0f, 0.0f}}; }
  [[nodiscard]] static PropertyValue Of(Vector2 v) { return {{v.x, v.y, 0.0f, 0.0f}}; }
  [[nodiscard]] static PropertyValue Of(Vector3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
  [[nodiscard]] static PropertyValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  [[nodiscard]] float AsFloat() const { return channels[0]; }
  [[nodiscard]] Vector2 AsVector2() const { return {channels[0], channels[1]}; }
  [[nodiscard]] Vector3 AsVector3() const { return {channels[0], channels[1], channels[2]}; }
  [[nodiscard]] Color AsColor() const {
    return {channels[0], channels[1], channels[2], channels[3]};
  }

  [[nodiscard]] static PropertyValue Lerp(const PropertyValue& a, const PropertyValue& b, float t) {
    PropertyValue out;
    for (std::size_t i = 0; i < out.channels.size(); ++i)
      out.channels[i] = a.channels[i] + (b.channels[i] - a.channels[i]) * t;
    return out;
  }
};

// Reads and writes one named value. The object passed in is the one that offered
// the property (the game object for transform values, else the component), so an
// animator keeps only a Ref to it and never a pointer.
struct AnimatedProperty {
  std::string name;
  PropertyKind kind = PropertyKind::Float;
  std::function<PropertyValue(EngineObject&)> get;
  std::function<void(EngineObject&, const PropertyValue&)> set;
};

// What a source fills in when asked for its properties. Getters and setters are
// member functions or callables taking the source's own type.
class AnimatedPropertyList {
 public:
  template <typename T, typename Get, typename Set>
  void AddFloat(std::string name, Get get, Set set) {
    Add<T, float>(std::move(name), PropertyKind::Float, std::move(get), std::move(set));
  }
  template <typename T, typename Get, typename Set>
  void AddVector2(std::string name, Get get, Set set) {
    Add<T, Vector2>(std::move(name), PropertyKind::Vector2, std::move(get), std::move(set));
  }
  template <typename T, typename Get, typename Set>
  void AddVector3(std::string name, Get get, Set set) {
    Add<T, Vector3>(std::move(name), PropertyKind::Vector3, std::move(get), std::move(set));
  }
  template <typename T, typename Get, typename Set>
  void AddColor(std::string name, Get get, Set set) {
    Add<T, Color>(std::move(name), PropertyKind::Color, std::move(get), std::move(set));
  }

  [[nodiscard]] const AnimatedProperty* Find(std::string_view name) const;

 private:
  template <typename T, typename Value, typename Get, typename Set>
  void Add(std::string name, PropertyKind kind, Get get, Set set) {
    static_assert(std::is_base_of_v<EngineObject, T>,
                  "a property source is a game object or a component");
    properties_.push_back({std::move(name), kind,
                           [get](EngineObject& o) {
                             return PropertyValue::Of(
                                 static_cast<Value>(std::invoke(get, static_cast<const T&>(o))));
                           },
                           [set](EngineObject& o, const PropertyValue& v) {
                             if constexpr (std::is_same_v<Value, float>) {
                               std::invoke(set, static_cast<T&>(o), v.AsFloat());
                             } else if constexpr (std::is_same_v<Value, Vector2>) {
                               std::invoke(set, static_cast<T&>(o), v.AsVector2());
                             } else if constexpr (std::is_same_v<Value, Vector3>) {
                               std::invoke(set, static_cast<T&>(o), v.AsVector3());
                             } else {
                               std::invoke(set, static_cast<T&>(o), v.AsColor());
                             }
                           }});
  }

  std::vector<AnimatedProperty> properties_;
};

// Implemented by components whose values clips may drive. Asked when an animator
// binds a clip, not every frame.
class AnimatedPropertySource {
 public:
  virtual ~AnimatedPropertySource() = default;
  virtual void ListAnimatedProperties(AnimatedPropertyList& list) const = 0;
};

// "localPosition", "localEulerAngles" and "localScale" of a game object's transform.
[[nodiscard]] const AnimatedPropertyList& TransformProperties();

}  // namespace engine
