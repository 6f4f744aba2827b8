#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Rotations follow the world's left-handed axes (Y up, +Z forward, +X right): a positive turn
// about Up takes +Z toward +X (yaw right), about Right takes +Z toward -Y (pitch down), about
// Forward takes +Y toward -X. Euler angles are degrees (x pitch, y yaw, z roll), applied roll
// first, then pitch, then yaw: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) *
// AngleAxis(z, Forward).

// Identity when axis is zero; axis need not be unit length.
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
// Degrees, each in [0, 360). Exact inverse of Euler for pitch in (-90, 90); looking straight
// up or down, roll is reported as 0 and the whole turn about the vertical goes into yaw.
Vector3 EulerAngles(Quaternion q);

// The rotation that takes +Z to forward and +Y as close to up as it can get. Zero forward gives
// identity; forward along up (or zero up) turns from +Z to forward along the shortest arc.
Quaternion LookRotation(Vector3 forward, Vector3 up = kVectorUp);

// Spherical interpolation the short way round; t clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Slerp that extrapolates past a (t < 0) and b (t > 1).
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
// Normalised linear interpolation the short way round, t clamped to [0, 1]: cheaper than Slerp,
// not constant speed.
Quaternion Lerp(Quaternion a, Quaternion b, float t);

// The angle (degrees, [0, 180]) of the rotation that takes a to b.
float Angle(Quaternion a, Quaternion b);
// Turns from toward to by at most maxDegrees without passing it.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// The shortest-arc rotation taking direction from to direction to; identity if either is zero.
Quaternion FromToRotation(Vector3 from, Vector3 to);

Quaternion Inverse(Quaternion q);
Vector3 Rotate(Quaternion q, Vector3 v);

}  // namespace engine
