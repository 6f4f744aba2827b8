#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

constexpr float kHalfRoot2 = 0.70710678f;  // cos 45° = sin 45°

// A turn about Up by `degrees` is (cos(d/2), 0, sin(d/2), 0).
Quaternion Yaw(float degrees) {
  return AngleAxis(degrees, kVectorUp);
}

bool IsFinite(Quaternion q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
  struct Case {
    Vector3 euler;  // degrees
    Vector3 forward;
    Vector3 up;
  };
  // By hand: pitch x takes +Z to (0, -sin x, cos x) and +Y to (0, cos x, sin x); yaw y then
  // takes (a, b, c) to (a cos y + c sin y, b, c cos y - a sin y); roll z takes +Y to
  // (-sin z, cos z, 0) before either.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
      {{30, 45, 0}, {0.6123724f, -0.5f, 0.6123724f}, {0.3535534f, 0.8660254f, 0.3535534f}},
      {{30, 45, 90}, {0.6123724f, -0.5f, 0.6123724f}, {-kHalfRoot2, 0, kHalfRoot2}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Euler(c.euler);
    EXPECT_TRUE(VectorNear(Rotate(q, kVectorForward), c.forward)) << Describe(c.euler);
    EXPECT_TRUE(VectorNear(Rotate(q, kVectorUp), c.up)) << Describe(c.euler);
  }

  // (cos45, 0, sin45, 0)·(cos45, sin45, 0, 0) = (½, ½, ½, -½) by the Hamilton product.
  EXPECT_TRUE(RotationNear(Euler(90, 90, 0), Quaternion(0.5f, 0.5f, 0.5f, -0.5f)));
}

TEST(EulerAngles, InvertsEulerWrappedIntoFullTurn) {
  struct Case {
    Vector3 euler;     // degrees, as given
    Vector3 expected;  // degrees, in [0, 360)
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-45, 350, 170}, {315, 350, 170}},
      {{45, 750, -370}, {45, 30, 350}},
      {{89, 1, 1}, {89, 1, 1}},
      {{-89.5f, 180, -90}, {270.5f, 180, 270}},
      // A hair below zero would round up to 360.
      {{0, -1e-6f, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 angles = EulerAngles(Euler(c.euler));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(angles[axis], 0.0f) << Describe(c.euler) << " axis " << axis;
      EXPECT_LT(angles[axis], 360.0f) << Describe(c.euler) << " axis " << axis;
      EXPECT_NEAR(DeltaAngle(angles[axis], c.expected[axis]), 0.0f, 2e-3f)
          << Describe(c.euler) << " gave " << Describe(angles);
    }
  }
}

TEST(EulerAngles, AtThePolesPutsTheWholeVerticalTurnIntoYaw) {
  // Looking straight down, roll turns against yaw (yaw - roll); straight up, with it.
  struct Case {
    Vector3 euler;
    Vector3 expected;
  };
  const Case cases[] = {
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Euler(c.euler);
    const Vector3 angles = EulerAngles(q);
    EXPECT_TRUE(VectorNear(angles, c.expected, 1e-3f)) << Describe(c.euler);
    EXPECT_TRUE(RotationNear(Euler(angles), q)) << Describe(c.euler);
  }
}

TEST(LookRotation, MatchesHandComputedRotations) {
  struct Case {
    Vector3 forward;
    Vector3 up;
    Quaternion expected;
  };
  const Case cases[] = {
      // A quarter yaw: (cos45, 0, sin45, 0).
      {kVectorRight, kVectorUp, {kHalfRoot2, 0, kHalfRoot2, 0}},
      // A half yaw: (0, 0, 1, 0).
      {-kVectorForward, kVectorUp, {0, 0, 1, 0}},
      // Looking 45° down is pitch 45: (cos22.5, sin22.5, 0, 0).
      {{0, -1, 1}, kVectorUp, {0.9238795f, 0.3826834f, 0, 0}},
      // Right to +Y, up to +Z, forward to +X: 120° about (1,1,1)/√3 = (½, ½, ½, ½).
      {kVectorRight, kVectorForward, {0.5f, 0.5f, 0.5f, 0.5f}},
      // An up that leans toward forward only keeps its upward part.
      {{0, 0, 5}, {0, 1, 1}, kQuaternionIdentity},
      {kVectorZero, kVectorUp, kQuaternionIdentity},
      // Forward along up: the shortest pitch from +Z, straight up being pitch -90.
      {kVectorUp, kVectorUp, {kHalfRoot2, -kHalfRoot2, 0, 0}},
      {{0, 3, 0}, {0, 2, 0}, {kHalfRoot2, -kHalfRoot2, 0, 0}},
      {-kVectorUp, kVectorUp, {kHalfRoot2, kHalfRoot2, 0, 0}},
      {kVectorForward, kVectorZero, kQuaternionIdentity},
  };
  for (const Case& c : cases) {
    const Quaternion q = LookRotation(c.forward, c.up);
    ASSERT_TRUE(IsFinite(q)) << Describe(c.forward);
    EXPECT_TRUE(RotationNear(q, c.expected)) << Describe(c.forward) << " up " << Describe(c.up);
  }
}

TEST(LookRotation, KeepsTheHorizonLevelForObliqueDirections) {
  const Vector3 forward{1, 2, -3};
  const Quaternion q = LookRotation(forward, kVectorUp);
  EXPECT_TRUE(VectorNear(Rotate(q, kVectorForward), Normalized(forward)));
  EXPECT_NEAR(Rotate(q, kVectorRight).y, 0.0f, 1e-6f);  // no roll
  EXPECT_GT(Rotate(q, kVectorUp).y, 0.0f);              // not upside down
}

TEST(Slerp, MovesAtConstantSpeedTheShortWay) {
  const Quaternion yaw22 = {0.9807853f, 0, 0.1950903f, 0};  // cos and sin of 11.25°
  const Quaternion yaw45 = {0.9238795f, 0, 0.3826834f, 0};  // cos and sin of 22.5°
  EXPECT_TRUE(RotationNear(Slerp(kQuaternionIdentity, Yaw(90), 0.5f), yaw45));
  // Normalised lerp would be at 21.6° here.
  EXPECT_TRUE(RotationNear(Slerp(kQuaternionIdentity, Yaw(90), 0.25f), yaw22));
  // The negated quaternion is the same rotation; the path must not go the long way.
  EXPECT_TRUE(RotationNear(Slerp(kQuaternionIdentity, -Yaw(90), 0.5f), yaw45));
  // From +10 to -10 passes through 0, not 180.
  EXPECT_TRUE(RotationNear(Slerp(Yaw(10), Yaw(350), 0.5f), kQuaternionIdentity));
}

TEST(Slerp, ClampsUnlessUnclampedAndStaysUnitForNearlyEqualRotations) {
  const Quaternion a = Yaw(10);
  const Quaternion b = Yaw(70);
  EXPECT_TRUE(RotationNear(Slerp(a, b, 1.5f), b));
  EXPECT_TRUE(RotationNear(Slerp(a, b, -1.0f), a));
  EXPECT_TRUE(RotationNear(SlerpUnclamped(kQuaternionIdentity, Yaw(90), 2.0f), Yaw(180)));

  const Quaternion nearlyA = a * Yaw(1e-3f);
  const Quaternion mid = Slerp(a, nearlyA, 0.5f);
  ASSERT_TRUE(IsFinite(mid));
  EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
}

TEST(Lerp, InterpolatesTheShortWayAndNormalises) {
  // Halfway the chord's direction is the arc's middle too.
  const Quaternion yaw45 = {0.9238795f, 0, 0.3826834f, 0};
  EXPECT_TRUE(RotationNear(Lerp(kQuaternionIdentity, -Yaw(90), 0.5f), yaw45));
  EXPECT_NEAR(glm::length(Lerp(kQuaternionIdentity, Yaw(90), 0.3f)), 1.0f, 1e-6f);
  EXPECT_TRUE(RotationNear(Lerp(kQuaternionIdentity, Yaw(90), 3.0f), Yaw(90)));
}

TEST(QuaternionAngle, IsTheTurnBetweenRotationsUpToHalfATurn) {
  struct Case {
    Quaternion a;
    Quaternion b;
    float expected;  // degrees
    float tolerance;
  };
  const Case cases[] = {
      {kQuaternionIdentity, Yaw(90), 90.0f, 1e-4f},
      {kQuaternionIdentity, -Yaw(90), 90.0f, 1e-4f},
      {kQuaternionIdentity, Yaw(270), 90.0f, 1e-4f},
      {Yaw(30), Yaw(90), 60.0f, 1e-4f},
      {kQuaternionIdentity, AngleAxis(180, kVectorRight), 180.0f, 1e-4f},
      // cos(0.005°) is 1 in float: an acos of the dot product would say 0.
      {kQuaternionIdentity, Yaw(0.01f), 0.01f, 1e-5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Angle(c.a, c.b), c.expected, c.tolerance) << Describe(c.b);
  }
}

TEST(RotateTowards, TurnsByAtMostTheStepAndLandsOnTheTarget) {
  EXPECT_TRUE(RotationNear(RotateTowards(kQuaternionIdentity, Yaw(90), 30.0f), Yaw(30)));
  EXPECT_EQ(RotateTowards(kQuaternionIdentity, Yaw(90), 120.0f), Yaw(90));
  EXPECT_EQ(RotateTowards(Yaw(90), Yaw(90), -5.0f), Yaw(90));
}

TEST(FromToRotation, TakesTheShortestArc) {
  struct Case {
    Vector3 from;
    Vector3 to;
    Quaternion expected;
  };
  const Case cases[] = {
      {kVectorForward, kVectorRight * 2.0f, {kHalfRoot2, 0, kHalfRoot2, 0}},
      // Opposite: any half turn works; about up keeps the vertical.
      {kVectorForward, -kVectorForward, {0, 0, 1, 0}},
      {kVectorForward, kVectorForward * 3.0f, kQuaternionIdentity},
      {kVectorZero, kVectorRight, kQuaternionIdentity},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(RotationNear(FromToRotation(c.from, c.to), c.expected))
        << Describe(c.from) << " to " << Describe(c.to);
  }

  // Up to down has no vertical to keep; it must still be a clean half turn.
  const Quaternion flip = FromToRotation(kVectorUp, -kVectorUp);
  ASSERT_TRUE(IsFinite(flip));
  EXPECT_TRUE(VectorNear(Rotate(flip, kVectorUp), -kVectorUp));

  const Vector3 from{1, 2, 3};
  const Vector3 to{-2, 0.5f, 1};
  const Quaternion q = FromToRotation(from, to);
  EXPECT_TRUE(VectorNear(Rotate(q, Normalized(from)), Normalized(to)));
  EXPECT_NEAR(Angle(kQuaternionIdentity, q), Angle(from, to), 1e-3f);
}

}  // namespace
}  // namespace engine
