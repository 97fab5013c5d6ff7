#pragma once
// A camera: how the world is seen from its object, looking along the object's
// forward (+z) axis with +y up. It turns world points into screen pixels and
// screen pixels into rays, and gives the view and projection matrices that the
// renderer draws with, so a tap always picks what is drawn under it.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/matrix4.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

class Camera final : public Component {
 public:
  enum class Projection { Perspective, Orthographic };

  static constexpr std::string_view kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera", or null.
  [[nodiscard]] static Camera* Main(const World& world);

  [[nodiscard]] Projection GetProjection() const { return projection_; }
  void SetProjection(Projection projection) { projection_ = projection; }
  [[nodiscard]] bool IsOrthographic() const { return projection_ == Projection::Orthographic; }

  // Vertical field of view in degrees, for perspective; kept within (0, 180).
  [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units, for orthographic; kept above 0.
  [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  [[nodiscard]] float NearClipPlane() const { return nearClipPlane_; }
  [[nodiscard]] float FarClipPlane() const { return farClipPlane_; }
  // Both together, since each bounds the other: 0 < near < far.
  void SetClipPlanes(float nearPlane, float farPlane);
  [[nodiscard]] Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  // Width over height of the screen.
  [[nodiscard]] float Aspect() const;

  // World to camera space in OpenGL's convention: the camera at the origin looking
  // down -z. Only z is mirrored, so right and up in the world stay right and up on
  // the screen; the turning sense of triangles flips, hence mesh.h's clockwise fronts.
  [[nodiscard]] Matrix4 ViewMatrix() const;
  // Camera space to OpenGL clip space for the current screen aspect.
  [[nodiscard]] Matrix4 ProjectionMatrix() const;

  // Screen pixels (x, y) from the bottom-left, and z = the distance in front of
  // the camera along its forward axis (negative behind it).
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  // The inverse: the world point at screen pixel (x, y), z world units in front.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The ray from the near plane through a screen pixel, away from the camera.
  [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space offsets per unit of depth (perspective) or per world unit
  // (orthographic) at the given screen pixel.
  [[nodiscard]] Vector2 ScreenToPlane(Vector2 screen) const;

  Projection projection_ = Projection::Perspective;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
