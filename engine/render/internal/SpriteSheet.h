#pragma once

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine::render_internal {

// The sprites' shapes side by side in one texture, in white for their colours to tint, with
// clear borders so that cells do not bleed into each other at the smaller mip levels.
Texture MakeSpriteSheet();

// A shape's cell in the sheet: u0, v0, u1, v1.
Vector4 SpriteCell(ParticleShape shape);

}  // namespace engine::render_internal
