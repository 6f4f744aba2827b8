#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/FramePlan.h"

namespace engine {

// The sky's geometry, which the GL renderer draws and a frame's cost counts: a dome of
// directions coloured per vertex, and the rectangle of the screen where the sun's disc and
// close glow are worked out per pixel.

// A rectangle of target pixels from its lower-left corner, as glScissor takes it.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The dome's quads, four unit directions each, going round every quad.
std::vector<Vector3> SkyDomeQuads();
size_t SkyDomeQuadCount();

// The camera's turn and projection without its position: directions to clip space.
Matrix4 SkyDirectionToClip(const FramePlan& plan);

// Where in `viewport` (x, y, width, height in target pixels) directions within `radiusDegrees`
// of `direction` can land. Empty when none of them is in front of the camera or in the
// viewport.
PixelRect ScreenBoundsOfCone(const Matrix4& directionToClip, Vector3 direction, float radiusDegrees,
                             const Vector4& viewport);

// Where the plan's sun disc and its tight glow can show; empty without a sun or disc in view.
PixelRect SunGlowBounds(const FramePlan& plan);

}  // namespace engine
