/*
 * Works out world placement by recursing up the chain of parents, and turns world values back into
 * local ones when they are set. Nothing is cached, so each world query costs a walk to the root
 * and sees parent changes at once. The hierarchy calls pass through to the owning GameObject,
 * which holds the actual tree.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse goes on the left. Normalizing keeps
// rounding errors from building up over repeated turns.
void Transform::SetRotation(Quaternion world) {
  const Transform* parent = Parent();
  localRotation_ = (parent ? parent->Rotation().Inverse() * world : world).Normalized();
}

// Multiplies axis by axis and ignores rotation: a parent scale of (2,1,1) stays on x even if the
// child is turned a quarter about z.
Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

// Scale, then rotation, then offset: with position (3,0,0), scale 2 and no turn, (1,0,0) becomes
// (5,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: (5,0,0) less (3,0,0), divided by 2, is
// (1,0,0) again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  // An axis scaled to zero cannot be inverted; it yields 0 rather than infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (Position() - point));
  // The turn is multiplied on the left, so it is about the world axis and not the object's own.
  SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  const Vector3 forward = (target - Position()).Normalized();
  if (forward.Length() < 1e-6f) return;
  Vector3 right = Vector3::Cross(up, forward).Normalized();
  if (right.Length() < 1e-6f) right = Vector3::Right();
  const Vector3 trueUp = Vector3::Cross(forward, right);
  // Rotation matrix with columns right, up, forward, turned into a quaternion.
  const float m00 = right.x, m01 = trueUp.x, m02 = forward.x;
  const float m10 = right.y, m11 = trueUp.y, m12 = forward.y;
  const float m20 = right.z, m21 = trueUp.z, m22 = forward.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Here s is four times w. When the trace is not positive, w may be near zero, so the other
  // branches divide by the largest of x, y and z instead. Facing (0,0,-1) with up (0,1,0) gives a
  // diagonal of -1, 1, -1: the y branch has s = 4 and yields (0,1,0,0), a half turn about y.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  SetRotation(q);
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  owner_.SetParent(parent ? &parent->Owner() : nullptr, keepWorldPlacement);
}

std::size_t Transform::ChildCount() const { return owner_.ChildCount(); }

Transform* Transform::GetChild(std::size_t index) const {
  GameObject* child = owner_.GetChild(index);
  return child ? &child->GetTransform() : nullptr;
}

std::size_t Transform::SiblingIndex() const { return owner_.SiblingIndex(); }
void Transform::SetSiblingIndex(std::size_t index) { owner_.SetSiblingIndex(index); }
// The cast gives the largest std::size_t, which counts as past the end.
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace engine
