#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A picture for an Image: a rectangle of a texture (often of a UiAtlas), with the borders
// that stay unstretched when the image is nine-sliced.
struct Sprite {
  SharedTexture texture;  // empty: no sprite, the image is a plain colour
  UiRect pixels;          // atlas pixels, from the texture's top-left corner, y down
  Vector4 border{0.0f};   // pixels kept at their size when sliced: left, bottom, right, top

  bool empty() const { return texture == nullptr; }
  Vector2 size() const { return pixels.size(); }
  // Texture coordinates of the sprite's corners: lower-left and upper-right as shown.
  Vector2 UvAt(Vector2 fraction) const;  // fraction (0, 0) lower-left … (1, 1) upper-right
};

}  // namespace engine
