#include "engine/map/MaterialLooks.h"

#include <array>

namespace engine {
namespace {

// By TextureKind. The plain patterns (noise, brick, tile, stripe) are light grey, for the
// map's colour to tint. The sun's highlight costs every pixel of the surface, so only the
// surfaces that shine (metal, water, glazed tile, snow) have one.
constexpr std::array<MaterialLook, kTextureKindCount> kLooks = {{
    /* Plain */ {},
    /* Noise */ {.variation = 0.15f, .patchTint = {0.85f, 0.85f, 0.82f}},
    /* Brick */
    {.textureScale = 1.2f, .variation = 0.12f, .patchTint = {0.8f, 0.78f, 0.76f}},
    /* Tile */ {.specular = 0.3f, .shininess = 48.0f},
    /* Stripe */ {},
    /* Concrete */
    {.textureScale = 4.0f, .variation = 0.18f, .patchTint = {0.78f, 0.77f, 0.74f}},
    /* Sand */
    {.textureScale = 3.0f,
     .surface = "sand",
     .variation = 0.2f,
     .patchTint = {0.82f, 0.76f, 0.68f}},
    /* Snow */
    {.textureScale = 4.0f,
     .specular = 0.35f,
     .shininess = 60.0f,
     .surface = "snow",
     .variation = 0.08f,
     .patchTint = {0.9f, 0.94f, 1.0f}},
    /* Metal */
    {.textureScale = 2.0f,
     .specular = 0.8f,
     .shininess = 40.0f,
     .surface = "metal",
     .variation = 0.12f,
     .patchTint = {0.8f, 0.68f, 0.58f}},
    /* Wood */
    {.textureScale = 1.2f,
     .surface = "wood",
     .variation = 0.12f,
     .patchTint = {0.85f, 0.8f, 0.74f}},
    /* Grass */
    {.textureScale = 3.0f, .surface = "dirt", .variation = 0.25f, .patchTint = {1.0f, 0.92f, 0.5f}},
    /* Water */
    {.colour = {0.16f, 0.42f, 0.48f},
     .textureScale = 6.0f,
     .specular = 1.0f,
     .shininess = 90.0f,
     .surface = "water"},
}};

}  // namespace

const MaterialLook& LookOf(TextureKind kind) {
  return kLooks[static_cast<size_t>(kind)];
}

}  // namespace engine
