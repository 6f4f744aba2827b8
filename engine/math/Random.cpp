#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kPcgMultiplier = 6364136223846793005ull;
// Every Random uses the same PCG stream; only the seed picks the place in it.
constexpr uint64_t kPcgStream = 54;

// Value() keeps the top 24 bits of a draw: as many as a float holds exactly in [0, 1].
constexpr uint32_t kUnitBits = 24;
constexpr float kUnitSteps = static_cast<float>((1u << kUnitBits) - 1u);

// Rejection samplers throw away points this close to the centre before normalising them.
constexpr float kMinSampleLengthSquared = 1e-4f;

}  // namespace

Random::Random(uint32_t seed) {
  Seed(seed);
}

void Random::Seed(uint32_t seed) {
  // PCG's reference seeding: step once from zero, mix in the seed, step again.
  state_ = 0;
  increment_ = (kPcgStream << 1u) | 1u;
  NextBits();
  state_ += seed;
  NextBits();
}

uint32_t Random::NextBits() {
  const uint64_t old = state_;
  state_ = old * kPcgMultiplier + increment_;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws below 2^32 mod span would make the low results a little more likely than the rest.
  const uint32_t threshold = (0u - span) % span;
  for (;;) {
    const uint32_t bits = NextBits();
    if (bits >= threshold) {
      return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
    }
  }
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  // This form gives both ends exactly at t = 0 and t = 1 and cannot overflow; the clamp keeps
  // rounding in between from stepping outside the range.
  const float value = minInclusive * (1.0f - t) + maxInclusive * t;
  return std::clamp(value, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

float Random::Value() {
  // Dividing by the largest 24-bit number maps the lowest draws to 0 and the highest to 1.
  return static_cast<float>(NextBits() >> (32u - kUnitBits)) / kUnitSteps;
}

Vector3 Random::InsideUnitSphere() {
  // Rejection from the cube keeps to exactly rounded arithmetic; about half the tries land.
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z <= 1.0f) {
      return {x, y, z};
    }
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 point = InsideUnitSphere();
    const float lengthSquared = glm::dot(point, point);
    if (lengthSquared >= kMinSampleLengthSquared) {
      return point / std::sqrt(lengthSquared);
    }
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) {
      return {x, y};
    }
  }
}

Quaternion Random::Rotation() {
  // A uniform point of the 4D ball, pushed out to its surface, is a uniform rotation.
  for (;;) {
    const float w = Range(-1.0f, 1.0f);
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    const float lengthSquared = w * w + x * x + y * y + z * z;
    if (lengthSquared <= 1.0f && lengthSquared >= kMinSampleLengthSquared) {
      const float length = std::sqrt(lengthSquared);
      return {w / length, x / length, y / length, z / length};
    }
  }
}

}  // namespace engine
