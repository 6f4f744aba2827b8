/*
 * Helpers that let math tests print vectors and quaternions and compare them within a tolerance.
 * The comparisons return a gtest AssertionResult, so a failing EXPECT_TRUE shows both values.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace engine {

inline std::string Describe(Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline std::string Describe(Quaternion q) {
  std::ostringstream out;
  out << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return out.str();
}

inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected,
                                             float tolerance = 1e-5f) {
  const Vector3 error = glm::abs(actual - expected);
  // The tolerance bounds each axis, not the distance: errors of 0.02 on all three axes pass a
  // tolerance of 0.03, though the points are about 0.035 apart.
  if (std::max({error.x, error.y, error.z}) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << Describe(actual) << " is not within " << tolerance << " of " << Describe(expected);
}

// q and -q are the same rotation, so either sign of expected matches.
inline ::testing::AssertionResult RotationNear(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-5f) {
  auto maxError = [](Quaternion a, Quaternion b) {
    const Quaternion d = a - b;
    return std::max({std::abs(d.w), std::abs(d.x), std::abs(d.y), std::abs(d.z)});
  };
  // For actual (1, 0, 0, 0) and expected (-1, 0, 0, 0) the direct error is 2 but the error against
  // -expected is 0, so they match.
  if (std::min(maxError(actual, expected), maxError(actual, -expected)) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Describe(actual) << " is not within " << tolerance
                                       << " of " << Describe(expected) << " (up to sign)";
}

}  // namespace engine
