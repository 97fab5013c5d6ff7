#pragma once
// Where an object sits: a position, rotation and scale relative to its parent.
// World values are worked out from the parent chain when asked for.

#include <cstddef>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& Owner() const { return owner_; }
  [[nodiscard]] Transform* Parent() const;

  [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  [[nodiscard]] Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
  [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  [[nodiscard]] Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 world);
  [[nodiscard]] Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The world scale, as far as a scale can be told apart from the parents' turns.
  [[nodiscard]] Vector3 LossyScale() const;

  [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }
  [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns by the given angles about the object's own axes.
  void Rotate(Vector3 eulerDegrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
  }
  // Turns the object about a world point and axis, moving and rotating it.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  // Hierarchy, through the owning object.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  [[nodiscard]] std::size_t ChildCount() const;
  [[nodiscard]] Transform* GetChild(std::size_t index) const;
  [[nodiscard]] std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  GameObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
