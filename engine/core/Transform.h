#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Node;

// A node's placement: local position (metres), rotation and scale relative to
// its parent. World values are derived through the parents; the world matrix is
// kept between calls and made again only after this node or one above it moved
// or changed parent. Transforms are read and written on the main thread only.
class Transform {
 public:
  explicit Transform(Node& owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;  // degrees
  void SetLocalPosition(Vector3 position) {
    if (position != localPosition_) {
      localPosition_ = position;
      Moved();
    }
  }
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale) {
    if (scale != localScale_) {
      localScale_ = scale;
      Moved();
    }
  }
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;  // degrees
  Vector3 lossyScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  Vector3 TransformDirection(Vector3 localDirection) const;
  Vector3 InverseTransformDirection(Vector3 worldDirection) const;

  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  // Rotates by Euler degrees about the node's own axes.
  void Rotate(Vector3 localEulerDegrees);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = kVectorUp);

 private:
  friend class World;  // re-parenting moves the subtree

  const Transform* ParentTransform() const;
  Matrix4 LocalMatrix() const;
  // This node's world matrix, and every one below it, must be made again. A node whose
  // matrix is stale has stale matrices below it, so the walk stops at one already stale.
  void Moved();

  Node& owner_;
  Vector3 localPosition_ = kVectorZero;
  Quaternion localRotation_ = kQuaternionIdentity;
  Vector3 localScale_ = kVectorOne;
  mutable Matrix4 world_{1.0f};
  mutable bool worldStale_ = true;
};

}  // namespace engine
