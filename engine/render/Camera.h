#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class World;

// A perspective view from its node: looking along the node's forward (+Z) with its up (+Y).
// The renderer draws the main camera's view; the projections below are plain maths and work
// headless.
//
// Viewport space is the camera's rectangle on screen: x from 0 (left) to 1 (right), y from 0
// (bottom) to 1 (top). Screen space is pixels of the drawable from its bottom-left corner.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;      // metres
  float farClip = 500.0f;     // metres
  // The camera's rectangle on screen as fractions of the drawable: x, y (bottom-left), width,
  // height.
  Vector4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // Layers whose meshes the camera sees: bit n for layer n.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // Drawn after the user interface, into its viewport over the widgets there, with only its
  // depth cleared and no sky, sprites or shadows: a 3D picture inside a menu, as a model on a
  // stand. Such a camera is never the main camera.
  bool overUi = false;

  // The enabled camera on an active node tagged "MainCamera", else the first enabled camera,
  // leaving out cameras drawn over the user interface; null when there is none.
  static Camera* Main(World& world);

  // Whether the camera sees meshes on `layer` (0-31).
  bool Sees(int layer) const { return (cullingMask >> layer & 1u) != 0; }

  // Width over height of the camera's rectangle on the world's screen.
  float aspect() const;
  // The camera's rectangle in screen pixels: x, y, width, height.
  Vector4 pixelRect() const;

  // x, y in viewport space; z is the distance in metres in front of the camera along its
  // forward axis, negative behind it. A point behind the camera projects mirrored, so check
  // z before trusting x and y.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // x, y in screen pixels; z as above.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The ray from the near plane through a viewport point (z ignored).
  Ray ViewportPointToRay(Vector2 viewportPoint) const;
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;  // z metres in front

  // World to camera space (left-handed: x right, y up, z forward), ignoring the node's scale.
  Matrix4 WorldToCameraMatrix() const;
  // Camera space to GL clip space: w is the distance in front, depth -1 at near, 1 at far.
  Matrix4 ProjectionMatrix() const;
};

}  // namespace engine
