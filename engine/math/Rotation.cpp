#include "engine/math/Rotation.h"

#include <cmath>
#include <numbers>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// Closer to a pole than this (sine of the pitch), yaw and roll turn about the same vertical
// axis and can no longer be told apart: about 0.08 degrees, a few float roundings from 90.
constexpr double kPoleSinPitch = 1.0 - 1e-6;

// Two unit directions whose dot product is below this are taken as opposite.
constexpr float kOppositeDot = -1.0f + 1e-6f;

float WrapDegrees(double radians) {
  return Repeat(static_cast<float>(radians * (180.0 / std::numbers::pi)), 360.0f);
}

// Any axis at right angles to direction, preferring the vertical so that a half turn
// about it keeps up pointing up.
Vector3 PerpendicularAxis(Vector3 direction) {
  const Vector3 axis = Normalized(ProjectOnPlane(kVectorUp, direction));
  if (axis != kVectorZero) {
    return axis;
  }
  return Normalized(ProjectOnPlane(kVectorRight, direction));
}

}  // namespace

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unitAxis = Normalized(axis);
  if (unitAxis == kVectorZero) {
    return kQuaternionIdentity;
  }
  return glm::angleAxis(degrees * kDeg2Rad, unitAxis);
}

Quaternion Euler(Vector3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, kVectorUp) * AngleAxis(x, kVectorRight) * AngleAxis(z, kVectorForward);
}

Vector3 EulerAngles(Quaternion q) {
  // Work in double: near the poles yaw and roll come from small differences of products.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double length = std::sqrt(w * w + x * x + y * y + z * z);
  if (length == 0.0) {
    return kVectorZero;
  }
  w /= length;
  x /= length;
  y /= length;
  z /= length;

  // With R = Ry(yaw) Rx(pitch) Rz(roll), the matrix entry R[1][2] is -sin(pitch), R[0][2] and
  // R[2][2] are sin(yaw) and cos(yaw) times cos(pitch), R[1][0] and R[1][1] the same for roll.
  const double sinPitch = 2.0 * (w * x - y * z);
  if (std::abs(sinPitch) >= kPoleSinPitch) {
    // At a pole R[0][0] and -R[2][0] are the cosine and sine of yaw - roll (looking down) or
    // yaw + roll (looking up); give it all to yaw.
    const double pitch = std::copysign(std::numbers::pi / 2.0, sinPitch);
    const double yaw = std::atan2(2.0 * (w * y - x * z), 1.0 - 2.0 * (y * y + z * z));
    return {WrapDegrees(pitch), WrapDegrees(yaw), 0.0f};
  }
  const double pitch = std::asin(sinPitch);
  const double yaw = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));
  const double roll = std::atan2(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z));
  return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 newForward = Normalized(forward);
  if (newForward == kVectorZero) {
    return kQuaternionIdentity;
  }
  const Vector3 newRight = Normalized(glm::cross(Normalized(up), newForward));
  if (newRight == kVectorZero) {
    return FromToRotation(kVectorForward, newForward);
  }
  const Vector3 newUp = glm::cross(newForward, newRight);
  // The columns are where +X, +Y and +Z end up.
  return glm::normalize(glm::quat_cast(glm::mat3(newRight, newUp, newForward)));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  // glm flips b when that is the shorter way, and falls back to a plain mix (not unit length)
  // for nearly equal rotations.
  return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  if (glm::dot(a, b) < 0.0f) {
    b = -b;
  }
  t = Clamp01(t);
  return glm::normalize(a * (1.0f - t) + b * t);
}

float Angle(Quaternion a, Quaternion b) {
  // The difference rotation turns by 2·atan2(|xyz|, |w|); atan2 keeps small angles accurate
  // where acos of the dot product would round them to zero.
  const Quaternion difference = glm::inverse(a) * b;
  const float sinHalf = glm::length(Vector3(difference.x, difference.y, difference.z));
  return 2.0f * std::atan2(sinHalf, std::abs(difference.w)) * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || angle <= maxDegrees) {
    return to;
  }
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 unitFrom = Normalized(from);
  const Vector3 unitTo = Normalized(to);
  if (unitFrom == kVectorZero || unitTo == kVectorZero) {
    return kQuaternionIdentity;
  }
  const float cosAngle = glm::dot(unitFrom, unitTo);
  if (cosAngle < kOppositeDot) {
    // Every half turn about a perpendicular axis works; the cross product below is zero.
    return AngleAxis(180.0f, PerpendicularAxis(unitFrom));
  }
  // (1 + cos θ, sin θ · axis) is the half-angle quaternion scaled by 2·cos(θ/2).
  const Vector3 axis = glm::cross(unitFrom, unitTo);
  return glm::normalize(Quaternion(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

Quaternion Inverse(Quaternion q) {
  return glm::inverse(q);
}

Vector3 Rotate(Quaternion q, Vector3 v) {
  return q * v;
}

}  // namespace engine
