#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A smaller smooth time would make the spring's stiffness (2 / smoothTime) blow up.
constexpr float kMinSmoothTime = 1e-4f;

// The spring's decay over one step: 1/(1 + x + 0.48x² + 0.235x³) approximates e^-x closely for
// the x = omega·dt of real frames, without calling exp.
float SpringDecay(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}

float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
  return std::lerp(a, b, Clamp01(t));
}

float InverseLerp(float a, float b, float v) {
  if (a == b) {
    return 0.0f;
  }
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) {
    return target;
  }
  return current + std::copysign(maxDelta, target - current);
}

float Repeat(float t, float length) {
  assert(length > 0.0f && "Repeat needs a positive length");
  // fmod is exact, so the only rounding is in folding a negative remainder back up; a tiny
  // negative remainder rounds up to length itself, which is the start of the next turn.
  float r = std::fmod(t, length);
  if (r < 0.0f) {
    r += length;
  }
  if (r >= length) {
    r = 0.0f;
  }
  return r + 0.0f;  // turns -0 into 0
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
  return std::abs(a - b) <= tolerance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  assert(deltaTime >= 0.0f && "SmoothDamp needs a non-negative deltaTime");
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);

  // Limit how far away the target may pull, by moving the target closer.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float pulledTarget = current - change;

  // Advance the spring one step.
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = pulledTarget + (change + temp) * decay;

  // A long step can carry the spring past the real target: stop there instead.
  if ((target - current) * (output - target) > 0.0f) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  assert(deltaTime >= 0.0f && "SmoothDamp needs a non-negative deltaTime");
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = SpringDecay(omega, deltaTime);

  // Limit the length of the pull, by moving the target closer along the same line.
  const float maxChange = maxSpeed * smoothTime;
  Vector3 change = current - target;
  const float changeLength = glm::length(change);
  if (changeLength > maxChange) {
    change *= maxChange / changeLength;
  }
  const Vector3 pulledTarget = current - change;

  // Advance the spring one step.
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = pulledTarget + (change + temp) * decay;

  // Past the real target means the step ended on the far side of the plane through it.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = kVectorZero;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  const float nearestTarget = current + DeltaAngle(current, target);
  return SmoothDamp(current, nearestTarget, velocity, smoothTime, deltaTime, maxSpeed);
}

float Distance(Vector3 a, Vector3 b) {
  return glm::distance(a, b);
}

Vector3 Normalized(Vector3 v) {
  const float length = glm::length(v);
  if (!(length >= kMinDirectionLength)) {  // also catches NaN
    return kVectorZero;
  }
  return v / length;
}

float Angle(Vector3 from, Vector3 to) {
  // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos of the dot loses
  // most of its digits; it is 0 when either vector is zero.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  const float lengthSquared = glm::dot(normal, normal);
  if (lengthSquared < kMinDirectionLength * kMinDirectionLength) {
    return v;
  }
  return v - normal * (glm::dot(v, normal) / lengthSquared);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDistance || distance == 0.0f) {
    return target;
  }
  return current + toTarget * (maxDistance / distance);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

}  // namespace engine
