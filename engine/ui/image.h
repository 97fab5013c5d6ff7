#pragma once
// A picture on the interface: a sprite (or a plain quad without one) filling its
// rect transform, in a colour. Sliced, a sprite with borders keeps its corners
// and stretches its edges and middle, for panels and buttons of any size.
// Preserving the aspect fits a simple picture inside its rectangle, centred.

#include "engine/anim/animated_property.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image final : public Component, public Graphic, public AnimatedPropertySource {
 public:
  enum class Type { Simple, Sliced };

  [[nodiscard]] const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Whether it draws as nine slices: sliced, with a sprite that has borders.
  [[nodiscard]] bool IsSliced() const { return type_ == Type::Sliced && !sprite_.border.IsZero(); }
  // The part of the rect transform's rectangle (own units, relative to the pivot)
  // that the picture covers: the whole, or the centred fit when preserving aspect.
  [[nodiscard]] Rect DrawRect() const;
  // The same within the rectangle given, already worked out by a walk.
  [[nodiscard]] Rect DrawRectIn(Rect whole) const;

  Component& AsComponent() override { return *this; }
  const Component& AsComponent() const override { return *this; }

  // "color" (r, g, b, a).
  void ListAnimatedProperties(AnimatedPropertyList& list) const override;

 private:
  Sprite sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
};

}  // namespace engine
