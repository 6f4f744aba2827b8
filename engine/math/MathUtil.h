#pragma once

#include <limits>

#include "engine/math/Vector.h"

namespace engine {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Shorter vectors than this (metres) have no usable direction: normalising one gives zero.
inline constexpr float kMinDirectionLength = 1e-6f;

// Scalars.

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// t is clamped to [0, 1]; t = 0 gives exactly a and t = 1 exactly b.
float Lerp(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
// Steps current toward target by at most maxDelta without passing it.
float MoveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length), also for negative t. length must be positive.
float Repeat(float t, float length);
// Shortest signed turn (degrees) from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest turn between two angles (degrees); the result is not wrapped.
float LerpAngle(float a, float b, float t);
// Equal within a millionth of their magnitude, or within 1e-6 of each other near zero.
bool Approximately(float a, float b);

// Critically damped spring toward target (Game Programming Gems 4, "Critically Damped Ease-In/
// Ease-Out Smoothing"). velocity (units per second) is carried between calls by the caller.
// smoothTime (seconds) is roughly the time to reach the target; deltaTime (seconds) >= 0;
// maxSpeed (units per second) caps how far the target may pull in one step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// The same spring on a vector; maxSpeed caps the length of the pull.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = kInfinity);
// SmoothDamp on angles (degrees), taking the shortest way round; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// Vectors.

float Distance(Vector3 a, Vector3 b);
// Unit vector along v; vectors shorter than kMinDirectionLength give zero, never NaN.
Vector3 Normalized(Vector3 v);
// Unsigned angle (degrees, [0, 180]) between two directions; 0 if either is zero.
float Angle(Vector3 from, Vector3 to);
// Angle (degrees, [-180, 180]) from `from` to `to`, positive when turning about axis by the
// world's rotation convention (about Up, +Z toward +X is positive).
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// v with its component along normal removed; v itself when normal is zero.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// Steps current toward target by at most maxDistance (metres) without passing it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Component-wise Lerp, t clamped to [0, 1].
Vector3 Lerp(Vector3 a, Vector3 b, float t);

}  // namespace engine
