#pragma once
// Where a widget sits in its parent's rectangle: anchors (fractions of the
// parent), a pivot (a fraction of itself), the pivot's offset from the anchors
// and the size beyond the anchors' span. It lives on the game object beside the
// object's Transform, which keeps the widget's local scale and turn (about z)
// and its sibling order; the Transform's position is not read. Units are the
// canvas's (reference pixels); the screen placement is worked out from the
// parent chain up to the canvas when asked for, so it is never stale, and the
// walks down the tree hand each rect its parent's placement instead. A root
// canvas's own rectangle is the screen in canvas units from (0, 0).

#include "engine/anim/animated_property.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform final : public Component, public AnimatedPropertySource {
 public:
  [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  [[nodiscard]] Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  // The pivot's offset from the point between the anchors that the pivot picks.
  [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  // The size minus the anchors' span: the size itself when both anchors meet.
  [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // The lower-left and upper-right corners relative to their anchors; setting
  // one moves that corner only.
  [[nodiscard]] Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  [[nodiscard]] Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);

  // Local scale and turn live on the object's Transform; these are shorthands.
  [[nodiscard]] Vector2 LocalScale() const;
  void SetLocalScale(Vector2 scale);
  // Degrees counter-clockwise about the pivot.
  [[nodiscard]] float LocalRotation() const;
  void SetLocalRotation(float degrees);

  // The rectangle (own units, relative to the pivot) and its screen placement.
  struct Placement {
    Rect rect;
    Affine2 toScreen;

    // The four corners on the screen: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] Corners ScreenCorners() const;
    // The screen rectangle that holds the four corners.
    [[nodiscard]] Rect ScreenRect() const;
    // Whether a screen point lies on the rectangle, turned and scaled as it is drawn.
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screen) const;
  };
  // Worked out up the parent chain.
  [[nodiscard]] Placement Resolve() const;
  // Within the parent's placement, already worked out: a walk down the tree
  // resolves each rect once this way, where Resolve would climb the chain for
  // every one. The same as Resolve given what Resolve would find above.
  [[nodiscard]] Placement ResolveIn(const Placement& parent) const;
  // What the rects on the children of `object` are placed within: the rect on it
  // or the nearest above it, else its canvas's rectangle, else the screen's.
  [[nodiscard]] static Placement PlacementForChildrenOf(const GameObject& object);

  // Shorthands of Resolve.
  // The rectangle in its own units, relative to its pivot.
  [[nodiscard]] Rect GetRect() const { return Resolve().rect; }
  // Own units to screen pixels.
  [[nodiscard]] Affine2 LocalToScreen() const { return Resolve().toScreen; }
  [[nodiscard]] Corners ScreenCorners() const { return Resolve().ScreenCorners(); }
  [[nodiscard]] Rect ScreenRect() const { return Resolve().ScreenRect(); }
  [[nodiscard]] bool ContainsScreenPoint(Vector2 screen) const {
    return Resolve().ContainsScreenPoint(screen);
  }

  // The nearest rect transform above this one, or null at the top.
  [[nodiscard]] RectTransform* ParentRect() const;
  // The canvas this widget is drawn on: the topmost canvas above it, itself included.
  [[nodiscard]] Canvas* RootCanvas() const;

  // "anchoredPosition" (x, y) and "sizeDelta" (x, y).
  void ListAnimatedProperties(AnimatedPropertyList& list) const override;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
