#pragma once
// What every drawn widget has: a colour, a tint that a button lays over it, and
// whether the pointer can hit it. Image and TextWidget carry it beside their
// component base; the drawer, the hit test and the state dump read it.

#include "engine/core/math.h"

namespace engine {

class Component;

class Graphic {
 public:
  virtual ~Graphic() = default;

  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Set by a button for its state; multiplies the colour.
  [[nodiscard]] Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Colour times tint, before the canvas groups' opacity.
  [[nodiscard]] Color DrawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

  // Whether the pointer stops at this widget; decorations switch it off.
  [[nodiscard]] bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The component that is this graphic.
  [[nodiscard]] virtual Component& AsComponent() = 0;
  [[nodiscard]] virtual const Component& AsComponent() const = 0;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
