#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// A seedable generator that gives the same sequence for a seed on every platform and standard
// library: PCG32 (XSH-RR) underneath, with every distribution built here from its raw bits
// using only exactly rounded arithmetic (no std distributions, no trigonometry).
class Random {
 public:
  explicit Random(uint32_t seed = 0);
  // Restarts the sequence; the same seed always gives the same draws.
  void Seed(uint32_t seed);

  // 32 uniformly distributed bits.
  uint32_t NextBits();
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable.
  float Value();

  // A uniformly distributed point of the solid unit ball (metres).
  Vector3 InsideUnitSphere();
  // A uniformly distributed unit direction.
  Vector3 OnUnitSphere();
  // A uniformly distributed point of the unit disc.
  Vector2 InsideUnitCircle();
  // A uniformly distributed rotation.
  Quaternion Rotation();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace engine
