#include "engine/map/MapMaterials.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kKinds = static_cast<size_t>(TextureKind::Water) + 1;

// By TextureKind. The plain patterns (noise, brick, tile, stripe) are light grey, for the
// map's colour to tint. The sun's highlight costs every pixel of the surface, so only the
// surfaces that shine (metal, water, glazed tile, snow) have one.
constexpr std::array<MaterialLook, kKinds> kLooks = {{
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

Texture MakeTexture(TextureKind kind) {
  // The plain patterns in light grey, so one pattern serves every colour.
  const Vector4 dark{0.62f, 0.62f, 0.62f, 1.0f};
  const Vector4 light{0.92f, 0.92f, 0.92f, 1.0f};
  switch (kind) {
    case TextureKind::Plain:
      break;
    case TextureKind::Noise:
      return MakeNoiseTexture({.dark = dark, .light = light});
    case TextureKind::Brick:
      return MakeBrickWallTexture();
    case TextureKind::Tile:
      return MakeTileTexture({.tile = light, .grout = dark});
    case TextureKind::Stripe:
      return MakeStripeTexture({.first = light, .second = dark});
    case TextureKind::Concrete:
      return MakeConcreteTexture();
    case TextureKind::Sand:
      return MakeSandTexture();
    case TextureKind::Snow:
      return MakeSnowTexture();
    case TextureKind::Metal:
      return MakeMetalPlateTexture();
    case TextureKind::Wood:
      return MakeWoodPlankTexture();
    case TextureKind::Grass:
      return MakeGrassTexture();
    case TextureKind::Water:
      return MakeWaterTexture();
  }
  return {};
}

}  // namespace

const MaterialLook& LookOf(TextureKind kind) {
  return kLooks[static_cast<size_t>(kind)];
}

std::shared_ptr<const Texture> TextureOf(TextureKind kind) {
  if (kind == TextureKind::Plain) {
    return nullptr;
  }
  // Made once for all the maps a run loads, and dropped when the last of them is gone.
  static std::mutex mutex;
  static std::array<std::weak_ptr<const Texture>, kKinds> made;
  const std::lock_guard lock(mutex);
  std::weak_ptr<const Texture>& slot = made[static_cast<size_t>(kind)];
  std::shared_ptr<const Texture> texture = slot.lock();
  if (texture == nullptr) {
    texture = std::make_shared<const Texture>(MakeTexture(kind));
    slot = texture;
  }
  return texture;
}

std::shared_ptr<Material> MakeMapMaterial(const MapMaterial& source) {
  auto material = std::make_shared<Material>();
  material->baseColour = Vector4(source.colour, 1.0f);
  material->texture = TextureOf(source.texture);
  material->textureScale = source.textureScale;
  material->mapping = TextureMapping::World;
  material->specular = source.specular;
  material->shininess = source.shininess;
  return material;
}

}  // namespace engine
