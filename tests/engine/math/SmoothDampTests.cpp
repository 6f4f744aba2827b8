#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// One step of 0.1 s with smoothTime 1 s, from rest at 0 toward 10, by hand:
//   omega = 2, x = 0.2, e = 1/(1 + 0.2 + 0.48·0.04 + 0.235·0.008) = 1/1.22108 = 0.8189472
//   change = -10, temp = (0 + 2·-10)·0.1 = -2
//   velocity = (0 - 2·-2)·e = 4e = 3.2757886,  output = 10 + (-10 - 2)·e = 0.1726341
constexpr float kStepOutput = 0.1726341f;
constexpr float kStepVelocity = 3.2757886f;
// The same step with maxSpeed 1: change is clamped to -1, so the target is pulled to 1 and
//   temp = -0.2, velocity = 0.4e = 0.3275789, output = 1 - 1.2e = 0.0172634
constexpr float kLimitedOutput = 0.0172634f;
constexpr float kLimitedVelocity = 0.3275789f;

TEST(SmoothDamp, OneStepMatchesTheHandComputedSpring) {
  float velocity = 0.0f;
  EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f), kStepOutput, 1e-5f);
  EXPECT_NEAR(velocity, kStepVelocity, 1e-5f);

  velocity = 0.0f;
  EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f, 1.0f), kLimitedOutput, 1e-6f);
  EXPECT_NEAR(velocity, kLimitedVelocity, 1e-5f);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedCurveOverManySmallSteps) {
  // From rest, x(t) = 1 - (1 + omega·t)·e^(-omega·t); at t = smoothTime = 1 s that is 1 - 3/e².
  const float expected = 1.0f - 3.0f * std::exp(-2.0f);
  float current = 0.0f;
  float velocity = 0.0f;
  for (int step = 0; step < 100; ++step) {
    const float next = SmoothDamp(current, 1.0f, velocity, 1.0f, 0.01f);
    ASSERT_GE(next, current) << "step " << step;
    ASSERT_LE(next, 1.0f) << "step " << step;
    current = next;
  }
  EXPECT_NEAR(current, expected, 1e-3f);
}

TEST(SmoothDamp, SnapsToTheTargetInsteadOfOvershooting) {
  // omega = 20, x = 2, e = 1/6.8; temp = (100 - 20)·0.1 = 8, so output would be 1 + 7e = 2.03.
  float velocity = 100.0f;
  EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.1f, 0.1f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);

  Vector3 vectorVelocity{100.0f, 0.0f, 0.0f};
  EXPECT_EQ(SmoothDamp(kVectorZero, kVectorRight, vectorVelocity, 0.1f, 0.1f), kVectorRight);
  EXPECT_EQ(vectorVelocity, kVectorZero);
}

TEST(SmoothDamp, DegenerateTimesStayFinite) {
  // No time passing leaves position and velocity alone.
  float velocity = 2.0f;
  EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 1.0f, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 2.0f);

  // A zero smooth time is raised to the minimum: a very stiff spring that lands on the target.
  velocity = 0.0f;
  EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 0.0f, 1.0f / 60.0f), 10.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(SmoothDamp, VectorStepMatchesTheScalarAlongTheLineAndCapsItsLength) {
  // Target (6, 0, 8) is 10 away along (0.6, 0, 0.8): the same spring as the scalar case.
  const Vector3 target{6.0f, 0.0f, 8.0f};
  const Vector3 direction{0.6f, 0.0f, 0.8f};
  Vector3 velocity = kVectorZero;
  EXPECT_TRUE(
      VectorNear(SmoothDamp(kVectorZero, target, velocity, 1.0f, 0.1f), direction * kStepOutput));
  EXPECT_TRUE(VectorNear(velocity, direction * kStepVelocity));

  // maxSpeed limits the length of the pull, not each axis on its own.
  velocity = kVectorZero;
  EXPECT_TRUE(VectorNear(SmoothDamp(kVectorZero, target, velocity, 1.0f, 0.1f, 1.0f),
                         direction * kLimitedOutput, 1e-6f));
  EXPECT_TRUE(VectorNear(velocity, direction * kLimitedVelocity));
}

TEST(SmoothDampAngle, TurnsTheShortWayRound) {
  // 350 to 10 is a 20-degree turn up through 360: the scalar step toward 370 with
  //   change = -20, temp = -4: output = 370 - 24e = 350.34527, velocity = 8e = 6.5515773
  float velocity = 0.0f;
  EXPECT_NEAR(SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, 0.1f), 350.34527f, 1e-3f);
  EXPECT_NEAR(velocity, 6.5515773f, 1e-4f);
}

}  // namespace
}  // namespace engine
