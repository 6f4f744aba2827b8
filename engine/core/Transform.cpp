/*
 * Turns a node's local position, rotation and scale into world values and back by walking up its
 * parents. Setters store local values and call Moved, which marks the cached world matrices of the
 * subtree stale; LocalToWorldMatrix rebuilds them on demand. World rotation and scale are not
 * cached but multiplied up the chain on each call.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/math/Rotation.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const Node* parent = owner_.parent();
  return parent == nullptr ? nullptr : &parent->transform();
}

Matrix4 Transform::LocalMatrix() const {
  // With column vectors the rightmost factor acts first: a point is scaled, then rotated, then
  // moved.
  Matrix4 matrix = glm::translate(Matrix4(1.0f), localPosition_);
  matrix *= glm::mat4_cast(localRotation_);
  return glm::scale(matrix, localScale_);
}

Matrix4 Transform::LocalToWorldMatrix() const {
  if (worldStale_) {
    const Transform* parent = ParentTransform();
    // The parent is brought up to date before this node is marked fresh. So no fresh matrix sits
    // below a stale one, which is the rule that lets Moved stop early.
    world_ = parent == nullptr ? LocalMatrix() : parent->LocalToWorldMatrix() * LocalMatrix();
    worldStale_ = false;
  }
  return world_;
}

void Transform::Moved() {
  if (worldStale_) {
    return;
  }
  worldStale_ = true;
  for (size_t i = 0; i < owner_.ChildCount(); ++i) {
    owner_.Child(i).transform().Moved();
  }
}

Matrix4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::localEulerAngles() const {
  return EulerAngles(localRotation_);
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // Kept at unit length, so repeated products in Rotate do not drift away from a pure rotation.
  const Quaternion unit = glm::normalize(rotation);
  if (unit != localRotation_) {
    localRotation_ = unit;
    Moved();
  }
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localRotation_ = Euler(degrees);
  Moved();
}

Vector3 Transform::position() const {
  const Transform* parent = ParentTransform();
  return parent == nullptr ? localPosition_ : parent->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
  const Transform* parent = ParentTransform();
  return parent == nullptr ? localRotation_ : parent->rotation() * localRotation_;
}

Vector3 Transform::eulerAngles() const {
  return EulerAngles(rotation());
}

Vector3 Transform::lossyScale() const {
  const Transform* parent = ParentTransform();
  // A product per axis that leaves rotations out, so it is only approximate when a rotated node
  // sits under an unevenly scaled parent.
  return parent == nullptr ? localScale_ : parent->lossyScale() * localScale_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = ParentTransform();
  // Goes through the inverse of the parent's world matrix, so no node above may have a scale of 0
  // on an axis.
  localPosition_ = parent == nullptr ? position : parent->InverseTransformPoint(position);
  Moved();
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* parent = ParentTransform();
  // World rotation is parent times local, so the local one is the parent's inverse times the
  // wanted world rotation.
  SetLocalRotation(parent == nullptr ? rotation : Inverse(parent->rotation()) * rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
  SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::forward() const {
  return engine::Rotate(rotation(), kVectorForward);
}
Vector3 Transform::right() const {
  return engine::Rotate(rotation(), kVectorRight);
}
Vector3 Transform::up() const {
  return engine::Rotate(rotation(), kVectorUp);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // The fourth component of 1 lets the matrix's translation apply.
  return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  return Vector3(WorldToLocalMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
  // Uses the rotation alone, so the length is kept and neither position nor scale matters.
  return engine::Rotate(rotation(), localDirection);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
  return engine::Rotate(Inverse(rotation()), worldDirection);
}

void Transform::Rotate(Vector3 localEulerDegrees) {
  // Multiplying on the right turns about the node's own axes; on the left it would turn about the
  // parent's.
  SetLocalRotation(localRotation_ * Euler(localEulerDegrees));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - position();
  // A target at the node's own position gives no direction, so the rotation is left as it is.
  if (glm::dot(direction, direction) > 0.0f) {
    SetRotation(LookRotation(direction, worldUp));
  }
}

}  // namespace engine
