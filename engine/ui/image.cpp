/*
 * Fits a picture into its widget's rectangle: DrawRect looks the rectangle up, and DrawRectIn
 * shrinks and centres it when the sprite's aspect must be kept.
 */
#include "engine/ui/image.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect Image::DrawRect() const {
  const RectTransform* rect = GetComponent<RectTransform>();
  return rect ? DrawRectIn(rect->GetRect()) : Rect{};
}

Rect Image::DrawRectIn(Rect whole) const {
  if (!preserveAspect_ || IsSliced() || whole.width <= 0.0f || whole.height <= 0.0f) return whole;
  const float aspect = sprite_.Aspect();
  Rect fit = whole;
  // Too wide a rectangle loses width, otherwise height: an aspect of 1 in 200 by 100 gives width
  // 100, with x moved by 50.
  if (whole.width / whole.height > aspect) {
    fit.width = whole.height * aspect;
    fit.x += (whole.width - fit.width) * 0.5f;
  } else {
    fit.height = whole.width / aspect;
    fit.y += (whole.height - fit.height) * 0.5f;
  }
  return fit;
}

void Image::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddColor<Image>("color", &Image::GetColor, &Image::SetColor);
}

}  // namespace engine
