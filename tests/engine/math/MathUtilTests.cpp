/*
 * Checks the scalar and vector math helpers against values worked out by hand. Tables cover angle
 * wrapping and approximate equality, and single calls cover interpolation, stepping, angles and
 * projection. Much of it is about edges: the ends of ranges, zero-length vectors, and results that
 * must be exact rather than close.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

struct AngleCase {
  float current;  // degrees
  float target;   // degrees
  float expected;
};

// The result lies in (-180, 180]. From 350 to 10 the plain difference is -340, and adding a full
// turn gives 20.
TEST(DeltaAngle, TakesTheShortestTurnInHalfOpenRange) {
  const AngleCase cases[] = {
      {0.0f, 90.0f, 90.0f},
      {90.0f, 0.0f, -90.0f},
      {350.0f, 10.0f, 20.0f},
      {10.0f, 350.0f, -20.0f},
      {170.0f, -170.0f, 20.0f},
      {0.0f, 181.0f, -179.0f},
      {0.0f, 179.5f, 179.5f},
      {720.0f, 30.0f, 30.0f},
      {-720.0f, -30.0f, -30.0f},
      {1080.0f, 1080.0f, 0.0f},
      {0.0f, 540.0f, 180.0f},
      // Exactly half a turn either way is +180, never -180.
      {0.0f, 180.0f, 180.0f},
      {180.0f, 0.0f, 180.0f},
      {0.0f, -180.0f, 180.0f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.expected)
        << "from " << c.current << " to " << c.target;
  }
}

TEST(Repeat, WrapsIntoHalfOpenRange) {
  struct Case {
    float t;
    float expected;
  };
  const Case cases[] = {
      {370.0f, 10.0f},
      {-10.0f, 350.0f},
      {-360.0f, 0.0f},
      {720.0f, 0.0f},
      // A hair below zero would round up to 360 itself, which is outside the range.
      {-1e-6f, 0.0f},
  };
  for (const Case& c : cases) {
    const float wrapped = Repeat(c.t, 360.0f);
    EXPECT_FLOAT_EQ(wrapped, c.expected) << "t = " << c.t;
    // Negative zero compares equal to zero, so the check above cannot see it. A plain fmod of -360
    // by 360 would return -0.
    EXPECT_FALSE(std::signbit(wrapped)) << "t = " << c.t;
  }
}

TEST(ScalarHelpers, ClampTheirInterpolationAndNeverPassTheTarget) {
  // -3.3 + (7.1 - -3.3) * 1 rounds to one float below 7.1: the ends must be exact anyway.
  EXPECT_EQ(Lerp(-3.3f, 7.1f, 1.0f), 7.1f);
  // The ends use EXPECT_EQ because EXPECT_FLOAT_EQ accepts a gap of up to 4 ULPs and would hide an
  // error of one float.
  EXPECT_EQ(Lerp(-3.3f, 7.1f, 0.0f), -3.3f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  // Unclamped, a factor of 1.5 would give 5 and the factor -1 below would give 0.
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);

  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
  // An empty span has no fraction to compute; the result is 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);

  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(5.0f, -5.0f, 2.0f), 3.0f);
  EXPECT_EQ(MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);

  // A quarter of the 20-degree turn from 350 through 0 to 10.
  EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.25f), 355.0f);
}

TEST(Approximately, ToleratesRoundingButNotRealDifferences) {
  struct Case {
    float a;
    float b;
    bool expected;
  };
  // The allowed gap grows with the size of the numbers: 0.5 passes at a million, while 0.001 fails
  // at 1. Near zero a small absolute gap still passes, or 0 would match nothing but itself.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.001f, false},     {0.0f, 1e-7f, true},
      {0.0f, 1e-4f, false},       {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 5.0f, false},
      {-2.0f, 2.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(VectorHelpers, NormalizedLeavesTooShortVectorsAtZero) {
  EXPECT_TRUE(VectorNear(Normalized({3.0f, 0.0f, 4.0f}), {0.6f, 0.0f, 0.8f}));
  EXPECT_EQ(Normalized(kVectorZero), kVectorZero);
  EXPECT_EQ(Normalized({1e-7f, 0.0f, 0.0f}), kVectorZero);
}

TEST(VectorHelpers, AngleIsUnsignedAndAccurateForTinyTurns) {
  EXPECT_FLOAT_EQ(Angle(kVectorForward, kVectorRight * 5.0f), 90.0f);
  EXPECT_FLOAT_EQ(Angle(kVectorForward, -kVectorForward), 180.0f);
  // A zero vector has no direction, so its angle to anything is defined as 0 rather than NaN.
  EXPECT_FLOAT_EQ(Angle(kVectorZero, kVectorForward), 0.0f);
  // 1e-4 rad = 0.0057296 degrees; the cosine of that rounds to exactly 1 in float.
  EXPECT_NEAR(Angle(kVectorForward, {1e-4f, 0.0f, 1.0f}), 0.0057296f, 1e-6f);
}

TEST(VectorHelpers, SignedAngleFollowsTheYawConvention) {
  // Positive yaw turns +Z toward +X.
  EXPECT_FLOAT_EQ(SignedAngle(kVectorForward, kVectorRight, kVectorUp), 90.0f);
  // Swapping the vectors or flipping the axis reverses the sign.
  EXPECT_FLOAT_EQ(SignedAngle(kVectorRight, kVectorForward, kVectorUp), -90.0f);
  EXPECT_FLOAT_EQ(SignedAngle(kVectorForward, kVectorRight, -kVectorUp), -90.0f);
}

TEST(VectorHelpers, ProjectOnPlaneRemovesTheNormalComponent) {
  // The normal need not be unit length: with (0, 2, 0) the y part is still removed exactly once.
  EXPECT_TRUE(VectorNear(ProjectOnPlane({1.0f, 2.0f, 3.0f}, kVectorUp * 2.0f), {1.0f, 0.0f, 3.0f}));
  EXPECT_TRUE(VectorNear(ProjectOnPlane({1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), kVectorZero));
  // A zero normal describes no plane, so the vector comes back unchanged.
  EXPECT_EQ(ProjectOnPlane({1.0f, 2.0f, 3.0f}, kVectorZero), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(VectorHelpers, MoveTowardsAndLerpStopAtTheTarget) {
  const Vector3 target{3.0f, 4.0f, 0.0f};
  // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
  EXPECT_TRUE(VectorNear(MoveTowards(kVectorZero, target, 1.0f), {0.6f, 0.8f, 0.0f}));
  EXPECT_EQ(MoveTowards(kVectorZero, target, 10.0f), target);
  // No distance is left here, so scaling the step by the distance must not divide by zero.
  EXPECT_EQ(MoveTowards(target, target, 1.0f), target);

  EXPECT_TRUE(VectorNear(Lerp(kVectorZero, target, 0.5f), {1.5f, 2.0f, 0.0f}));
  EXPECT_EQ(Lerp(kVectorZero, target, 2.0f), target);
  EXPECT_FLOAT_EQ(Distance(kVectorZero, target), 5.0f);
}

}  // namespace
}  // namespace engine
