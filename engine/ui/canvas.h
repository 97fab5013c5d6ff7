#pragma once
// A screen-space canvas: the top of a tree of widgets, drawn over the 3-D scene
// through the camera tagged "UiCamera". Its rect transform is driven: it covers
// the whole screen, in canvas units of the screen's pixels over the scale factor
// (from a CanvasScaler on the same object, else 1). Canvases are drawn, and hit,
// in sort order, a higher order over a lower; equal orders keep creation order.
// A canvas inside another is an ordinary widget of the outer one.

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Camera;

class Canvas final : public Component {
 public:
  static constexpr std::string_view kUiCameraTag = "UiCamera";

  [[nodiscard]] int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // The camera it is drawn through: the one set, else the first enabled camera
  // on an active object tagged "UiCamera"; null when there is none.
  [[nodiscard]] Camera* RenderCamera() const;
  void SetRenderCamera(Ref<Camera> camera) { camera_ = camera; }

  // Canvas units to screen pixels.
  [[nodiscard]] float ScaleFactor() const;
  // The screen in canvas units.
  [[nodiscard]] Vector2 Size() const;
  // Whether it is the top of its tree (no canvas above it).
  [[nodiscard]] bool IsRootCanvas() const;

  // The enabled root canvases of a world on active objects, in drawing order
  // (lowest sort order first, so the last one is on top).
  [[nodiscard]] static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);

 protected:
  void OnCreate() override;

 private:
  int sortOrder_ = 0;
  Ref<Camera> camera_;
};

// The first enabled camera on an active object tagged "UiCamera", or null.
[[nodiscard]] Camera* FindUiCamera(const World& world);

}  // namespace engine
