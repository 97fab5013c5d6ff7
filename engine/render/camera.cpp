/*
 * Keeps a list of enabled cameras per world, from which Main picks, and converts between world and
 * screen points. Screen points are in pixels with y growing upwards, and their z is the distance
 * along the camera's forward axis. WorldToScreenPoint uses the view and projection matrices, while
 * the way back goes through ScreenToPlane instead of inverting them, so a change to the projection
 * has to be made in both.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The enabled cameras of a world, in the order they were enabled. A held piece asks
// for the main camera every frame; this keeps that from searching every component.
struct EnabledCameras {
  std::vector<Ref<Camera>> cameras;
};

}  // namespace

// The first enabled camera with the tag wins. Disabling and re-enabling one moves it to the end of
// the list, which can make another the main camera.
Camera* Camera::Main(const World& world) {
  const EnabledCameras* enabled = world.Extensions().Find<EnabledCameras>();
  if (!enabled) return nullptr;
  for (const Ref<Camera>& ref : enabled->cameras) {
    Camera* camera = ref.Get();
    if (camera && !camera->IsBeingDestroyed() && camera->Owner().CompareTag(kMainCameraTag))
      return camera;
  }
  return nullptr;
}

void Camera::OnEnable() {
  GetWorld().Extensions().Get<EnabledCameras>().cameras.emplace_back(*this);
}

void Camera::OnDisable() {
  const RefId id = Id();
  std::erase_if(GetWorld().Extensions().Get<EnabledCameras>().cameras,
                [id](const Ref<Camera>& ref) { return ref.Id() == id; });
}

void Camera::SetFieldOfView(float degrees) {
  // The negated test also refuses NaN. At 180 degrees the half-angle tangent in ScreenToPlane
  // would have no finite value.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::Warning("A field of view of " + std::to_string(degrees) +
                 " degrees is outside 0 to 180; camera '" + Owner().Name() + "' keeps " +
                 std::to_string(fieldOfView_) + ".");
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetOrthographicSize(float size) {
  if (!(size > 0.0f)) {
    Log::Warning("An orthographic size of " + std::to_string(size) + " is not positive; camera '" +
                 Owner().Name() + "' keeps " + std::to_string(orthographicSize_) + ".");
    return;
  }
  orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
    Log::Warning("Clip planes " + std::to_string(nearPlane) + " to " + std::to_string(farPlane) +
                 " do not satisfy 0 < near < far; camera '" + Owner().Name() +
                 "' keeps its planes.");
    return;
  }
  nearClipPlane_ = nearPlane;
  farClipPlane_ = farPlane;
}

float Camera::Aspect() const { return Screen::Aspect(); }

Matrix4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // Read from right to left: move the camera to the origin, undo its rotation, then flip z, so
  // that what lies ahead has negative z. A point 5 units ahead ends at z = -5. The transform's
  // scale is left out.
  return Matrix4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4::Rotate(transform.Rotation().Inverse()) *
         Matrix4::Translate(-transform.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (IsOrthographic()) {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect;
    return Matrix4::Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_,
                                 farClipPlane_);
  }
  return Matrix4::Perspective(fieldOfView_, aspect, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 ndc = (ProjectionMatrix() * ViewMatrix()).MultiplyPoint(world);
  const Transform& transform = GetTransform();
  // Measured along forward rather than taken from ndc.z, so the result can go straight back into
  // ScreenToWorldPoint; negative behind the camera.
  const float depth = Vector3::Dot(world - transform.Position(), transform.Forward());
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), depth};
}

// Gives the offset from the view axis: in world units when orthographic, otherwise on a plane 1
// unit ahead. With a 90 degree field of view tan(45) is 1, so the top centre of the screen gives
// (0, 1).
Vector2 Camera::ScreenToPlane(Vector2 screen) const {
  const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
  const float halfHeight =
      IsOrthographic() ? orthographicSize_ : std::tan(fieldOfView_ * kDegToRad * 0.5f);
  return {ndcX * halfHeight * Aspect(), ndcY * halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 plane = ScreenToPlane({screen.x, screen.y});
  // In perspective the offset grows with depth; at depth 0 every screen point gives the camera's
  // position.
  const Vector3 local = IsOrthographic()
                            ? Vector3{plane.x, plane.y, screen.z}
                            : Vector3{plane.x * screen.z, plane.y * screen.z, screen.z};
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector2 plane = ScreenToPlane(screen);
  const Transform& transform = GetTransform();
  const Quaternion rotation = transform.Rotation();
  // Orthographic rays run parallel; only their origins on the near plane differ.
  if (IsOrthographic()) {
    const Vector3 origin =
        transform.Position() + rotation * Vector3{plane.x, plane.y, nearClipPlane_};
    return {origin, rotation * Vector3::Forward()};
  }
  const Vector3 towards = rotation * Vector3{plane.x, plane.y, 1.0f};
  // towards still has a local z of 1 here, so multiplying by the near distance lands on the near
  // plane. The Ray constructor normalises the direction afterwards.
  return {transform.Position() + towards * nearClipPlane_, towards};
}

}  // namespace engine
