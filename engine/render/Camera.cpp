/*
 * Converts points and rays between world space, the camera's viewport and screen pixels, and picks
 * the main camera. World points pass through the view and projection matrices and then into the
 * pixel rectangle; the way back skips the matrices and rebuilds the point from the field of view,
 * aspect and node pose. Nothing is cached, so results follow the current node, public fields and
 * renderer size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Nearer to the camera plane than this (metres), a point is projected as if this far, so that
// x and y stay finite (and huge) instead of dividing by zero.
constexpr float kMinProjectionDepth = 1e-6f;

}  // namespace

Camera* Camera::Main(World& world) {
  Camera* firstEnabled = nullptr;
  for (Camera* camera : world.FindComponents<Camera>()) {
    if (!camera->IsActiveAndEnabled() || camera->overUi) {
      continue;
    }
    if (camera->node().CompareTag("MainCamera")) {
      return camera;
    }
    if (firstEnabled == nullptr) {
      firstEnabled = camera;
    }
  }
  return firstEnabled;
}

Vector4 Camera::pixelRect() const {
  const Renderer& renderer = Renderer::Of(world());
  const auto width = static_cast<float>(renderer.screenWidth());
  const auto height = static_cast<float>(renderer.screenHeight());
  return Vector4(viewport.x * width, viewport.y * height, viewport.z * width, viewport.w * height);
}

float Camera::aspect() const {
  const Vector4 rect = pixelRect();
  // A rectangle without height, as a zero-height screen gives, counts as square instead of
  // dividing by zero.
  return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

Matrix4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = node().transform();
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1.0f), transform.position()) * glm::mat4_cast(transform.rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector4 inCamera = WorldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = ProjectionMatrix() * inCamera;
  float w = clip.w;
  if (std::fabs(w) < kMinProjectionDepth) {
    w = w < 0.0f ? -kMinProjectionDepth : kMinProjectionDepth;
  }
  // z comes from camera space, not from clip.z, so it stays in metres and ViewportToWorldPoint can
  // turn the result back into the world point.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, inCamera.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 point = WorldToViewportPoint(world);
  const Vector4 rect = pixelRect();
  return Vector3(rect.x + point.x * rect.z, rect.y + point.y * rect.w, point.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
  // In camera space a viewport point at depth z lies on the frustum's cross-section there.
  const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // The offset at depth 1, scaled by z below. At 60 degrees and aspect 2, viewport (1, 1, 10)
  // gives about (1.155, 0.577, 1), so the point lies 11.55 m right, 5.77 m up and 10 m ahead.
  const Vector3 inCamera((viewportPoint.x * 2.0f - 1.0f) * halfHeight * aspect(),
                         (viewportPoint.y * 2.0f - 1.0f) * halfHeight, 1.0f);
  return node().transform().position() +
         node().transform().rotation() * (inCamera * viewportPoint.z);
}

Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
  const Vector3 origin = ViewportToWorldPoint(Vector3(viewportPoint, nearClip));
  return Ray{origin, Normalized(origin - node().transform().position())};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  const Vector4 rect = pixelRect();
  // At least one pixel each way, so that an empty rectangle does not divide by zero.
  const Vector2 size = glm::max(Vector2(rect.z, rect.w), Vector2(1.0f));
  return ViewportPointToRay((screenPoint - Vector2(rect.x, rect.y)) / size);
}

}  // namespace engine
