#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// Seeds whose first draw has its top 24 bits all clear, and all set, found by searching the
// seeds in order: the generator's lowest and highest outputs as Value() sees them.
constexpr uint32_t kSeedFirstDrawLowest = 7926344;
constexpr uint32_t kSeedFirstDrawHighest = 72881006;

constexpr int kDraws = 20000;

TEST(Random, MatchesThePcg32ReferenceSequence) {
  // The published first outputs of PCG32 seeded with state 42 on stream 54.
  Random random(42);
  for (uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(random.NextBits(), expected);
  }
}

TEST(Random, SameSeedGivesSameSequence) {
  auto draw = [](Random& random) {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(random.Range(-5, 100)));
      values.push_back(random.Range(-2.0f, 3.0f));
      values.push_back(random.InsideUnitSphere().z);
      values.push_back(random.Rotation().w);
    }
    return values;
  };
  Random first(1234);
  Random second(1234);
  const std::vector<float> sequence = draw(first);
  EXPECT_EQ(draw(second), sequence);

  first.Seed(1234);  // restarts, whatever was drawn before
  EXPECT_EQ(draw(first), sequence);

  Random other(1235);
  EXPECT_NE(draw(other), sequence);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesBothEnds) {
  struct Case {
    int min;
    int max;
  };
  for (const Case c : {Case{0, 3}, Case{-2, 1}, Case{5, 6}, Case{-7, 9}}) {
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }

  // The widest span does not overflow.
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
  }
}

TEST(Random, IntRangeIsUnbiasedForWideSpans) {
  // A span of 3·2^30: taking draws modulo the span would make its first third come up half the
  // time instead of a third.
  Random random(4);
  const int firstThirdEnd = INT_MIN + (1 << 30);
  int inFirstThird = 0;
  for (int i = 0; i < kDraws; ++i) {
    inFirstThird += random.Range(INT_MIN, 1 << 30) < firstThirdEnd ? 1 : 0;
  }
  EXPECT_NEAR(inFirstThird / float(kDraws), 1.0f / 3.0f, 0.02f);
}

TEST(Random, IntRangeWithNoRoomReturnsTheMinimum) {
  Random random(5);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, ValueAndFloatRangeReachExactlyBothEnds) {
  EXPECT_EQ(Random(kSeedFirstDrawLowest).Value(), 0.0f);
  EXPECT_EQ(Random(kSeedFirstDrawHighest).Value(), 1.0f);

  // -3.3 + (7.1 - -3.3) * 1 rounds to one float below 7.1, so the top end needs care.
  EXPECT_EQ(Random(kSeedFirstDrawLowest).Range(-3.3f, 7.1f), -3.3f);
  EXPECT_EQ(Random(kSeedFirstDrawHighest).Range(-3.3f, 7.1f), 7.1f);

  Random random(11);
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(-3.3f, 7.1f);
    ASSERT_GE(value, -3.3f);
    ASSERT_LE(value, 7.1f);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
}

TEST(Random, InsideUnitSphereFillsTheBallEvenly) {
  Random random(21);
  Vector3 sum = kVectorZero;
  int innerHalf = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 point = random.InsideUnitSphere();
    ASSERT_LE(glm::length(point), 1.0f);
    sum += point;
    innerHalf += glm::length(point) <= 0.5f ? 1 : 0;
  }
  EXPECT_TRUE(VectorNear(sum / float(kDraws), kVectorZero, 0.03f));
  // The inner half radius holds 1/8 of the volume (a random length would put half there).
  EXPECT_NEAR(innerHalf / float(kDraws), 0.125f, 0.02f);
}

TEST(Random, InsideUnitCircleFillsTheDiscEvenly) {
  Random random(22);
  Vector2 sum{0.0f, 0.0f};
  int innerHalf = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vector2 point = random.InsideUnitCircle();
    ASSERT_LE(glm::length(point), 1.0f);
    sum += point;
    innerHalf += glm::length(point) <= 0.5f ? 1 : 0;
  }
  EXPECT_NEAR(sum.x / kDraws, 0.0f, 0.03f);
  EXPECT_NEAR(sum.y / kDraws, 0.0f, 0.03f);
  EXPECT_NEAR(innerHalf / float(kDraws), 0.25f, 0.02f);
}

TEST(Random, DirectionsAndRotationsAreUnitAndUnbiased) {
  Random random(23);
  Vector3 directionSum = kVectorZero;
  Vector3 rotatedForwardSum = kVectorZero;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 direction = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(direction), 1.0f, 1e-6f);
    directionSum += direction;

    const Quaternion rotation = random.Rotation();
    ASSERT_NEAR(glm::length(rotation), 1.0f, 1e-6f);
    rotatedForwardSum += rotation * kVectorForward;
  }
  EXPECT_TRUE(VectorNear(directionSum / float(kDraws), kVectorZero, 0.03f));
  EXPECT_TRUE(VectorNear(rotatedForwardSum / float(kDraws), kVectorZero, 0.03f));
}

}  // namespace
}  // namespace engine
