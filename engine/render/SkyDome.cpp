#include "engine/render/SkyDome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

// Rings of the dome by elevation, close together near the horizon where the gradient bends
// sharply, and the number of slices around it.
constexpr std::array kDomeElevations = {
    -90.0f, -60.0f, -40.0f, -25.0f, -15.0f, -10.0f, -6.0f, -3.0f, -1.5f, 0.0f,  1.5f, 3.0f,
    6.0f,   10.0f,  15.0f,  22.0f,  30.0f,  40.0f,  50.0f, 60.0f, 70.0f, 80.0f, 90.0f};
constexpr int kDomeSlices = 48;

// Past this angle from the sun its tight glow is under a 500th of its colour: the dome's
// per-vertex colour (which leaves it out) is as good as exact there.
constexpr float kTightGlowDegrees = 14.0f;
// The cone's outline is bounded by a polygon around it with this many sides.
constexpr int kConeSides = 16;
// Closer to the camera plane than this, a point's projection is as good as infinitely far.
constexpr float kNearW = 1e-4f;

Vector3 DomeDirection(float elevationDegrees, int slice) {
  const float elevation = elevationDegrees * kDeg2Rad;
  const float azimuth = static_cast<float>(slice) * (2.0f * kPiF / kDomeSlices);
  return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
          std::cos(elevation) * std::cos(azimuth)};
}

}  // namespace

size_t SkyDomeQuadCount() {
  return (kDomeElevations.size() - 1) * kDomeSlices;
}

std::vector<Vector3> SkyDomeQuads() {
  std::vector<Vector3> corners;
  corners.reserve(SkyDomeQuadCount() * 4);
  for (size_t ring = 0; ring + 1 < kDomeElevations.size(); ++ring) {
    for (int slice = 0; slice < kDomeSlices; ++slice) {
      corners.push_back(DomeDirection(kDomeElevations[ring], slice));
      corners.push_back(DomeDirection(kDomeElevations[ring + 1], slice));
      corners.push_back(DomeDirection(kDomeElevations[ring + 1], slice + 1));
      corners.push_back(DomeDirection(kDomeElevations[ring], slice + 1));
    }
  }
  return corners;
}

namespace {

// The polygon of clip-space points around the cone, cut where it passes behind the camera.
std::vector<Vector4> ConeOutlineInFront(const Matrix4& directionToClip, Vector3 direction,
                                        float radiusDegrees) {
  const Vector3 axis = glm::normalize(direction);
  const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  const Vector3 u = glm::normalize(glm::cross(axis, helper));
  const Vector3 v = glm::cross(axis, u);
  // Corners on the plane one unit along the axis, far enough out that the polygon's sides
  // stay outside the cone's circle there.
  const float reach = std::tan(std::min(radiusDegrees, 89.0f) * kDeg2Rad) /
                      std::cos(kPiF / static_cast<float>(kConeSides));
  std::vector<Vector4> corners;
  for (int side = 0; side < kConeSides; ++side) {
    const float angle = static_cast<float>(side) * (2.0f * kPiF / kConeSides);
    const Vector3 point = axis + reach * (std::cos(angle) * u + std::sin(angle) * v);
    corners.push_back(directionToClip * Vector4(point, 0.0f));
  }
  std::vector<Vector4> inFront;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector4& a = corners[i];
    const Vector4& b = corners[(i + 1) % corners.size()];
    if (a.w >= kNearW) {
      inFront.push_back(a);
    }
    if ((a.w >= kNearW) != (b.w >= kNearW)) {
      inFront.push_back(glm::mix(a, b, (kNearW - a.w) / (b.w - a.w)));
    }
  }
  return inFront;
}

}  // namespace

PixelRect ScreenBoundsOfCone(const Matrix4& directionToClip, Vector3 direction, float radiusDegrees,
                             const Vector4& viewport) {
  const std::vector<Vector4> outline =
      ConeOutlineInFront(directionToClip, direction, radiusDegrees);
  if (outline.empty()) {
    return {};
  }
  Vector2 low(1.0f), high(-1.0f);
  for (const Vector4& corner : outline) {
    const Vector2 ndc = glm::clamp(Vector2(corner) / corner.w, Vector2(-1.0f), Vector2(1.0f));
    low = glm::min(low, ndc);
    high = glm::max(high, ndc);
  }
  // Whole pixels that cover the box, inside the viewport.
  const auto toPixels = [&](Vector2 ndc, bool up) {
    const Vector2 pixel = Vector2(viewport) + (ndc * 0.5f + 0.5f) * Vector2(viewport.z, viewport.w);
    return up ? glm::ceil(pixel) : glm::floor(pixel);
  };
  const Vector2 first = toPixels(low, false), last = toPixels(high, true);
  return {static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(last.x - first.x),
          static_cast<int>(last.y - first.y)};
}

PixelRect SunGlowBounds(const FramePlan& plan) {
  if (!plan.hasCamera || !plan.hasSun || plan.settings.sky.sunDiscDegrees <= 0.0f) {
    return {};
  }
  const float radius = std::max(kTightGlowDegrees, plan.settings.sky.sunDiscDegrees + 1.0f);
  return ScreenBoundsOfCone(SkyDirectionToClip(plan), -plan.sun.direction, radius, plan.viewport);
}

Matrix4 SkyDirectionToClip(const FramePlan& plan) {
  return plan.projection * Matrix4(glm::mat3(plan.worldToCamera));
}

}  // namespace engine
