/*
 * Turns a map's material description into a render Material. The plain values are copied at once,
 * while the texture is passed on as a callback that looks it up by kind, in a table of weak
 * references that lets materials of the same kind share one texture.
 */
#include "engine/map/MapMaterials.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

Texture MakeTexture(TextureKind kind) {
  // The plain patterns in light grey, so one pattern serves every colour.
  const Vector4 dark{0.62f, 0.62f, 0.62f, 1.0f};
  const Vector4 light{0.92f, 0.92f, 0.92f, 1.0f};
  switch (kind) {
    case TextureKind::Plain:
      // Falls out to the empty texture below; TextureOf answers for Plain itself and does not come
      // here.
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

std::shared_ptr<const Texture> TextureOf(TextureKind kind) {
  if (kind == TextureKind::Plain) {
    return nullptr;
  }
  // Made once for all the maps a run loads, and dropped when the last of them is gone.
  static std::mutex mutex;
  // Indexed by the kind's value, so each kind must be below kTextureKindCount.
  static std::array<std::weak_ptr<const Texture>, kTextureKindCount> made;
  // Held while the texture is made too, so two threads asking for one kind cannot both make it.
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
  // Captures the kind by value, because source may be gone by the time the callback runs.
  material->textureOnFirstDraw =
      TextureOnFirstUse([kind = source.texture] { return TextureOf(kind); });
  material->textureScale = source.textureScale;
  material->mapping = TextureMapping::World;
  material->specular = source.specular;
  material->shininess = source.shininess;
  return material;
}

}  // namespace engine
