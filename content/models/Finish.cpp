#include "content/models/Finish.h"

#include <array>
#include <memory>

#include "engine/render/Texture.h"

namespace content {
namespace {

struct FinishLook {
  engine::NoiseTextureParams grain;
  engine::Vector2 grainMetres;  // along, across
};

constexpr engine::Vector4 kWhite{1.0f};

// Light multipliers only (about 0.6 to 1): the colour is the part's. In Finish order.
const FinishLook kLooks[kFinishCount] = {
    // Matte: a fine weave that keeps large cloth areas from reading as plastic.
    {{.size = 64,
      .seed = 11,
      .dark = {0.86f, 0.86f, 0.86f, 1.0f},
      .light = kWhite,
      .cells = 16,
      .octaves = 2},
     {0.08f, 0.08f}},
    // Polymer: a finer, fainter stipple.
    {{.size = 64,
      .seed = 23,
      .dark = {0.90f, 0.90f, 0.90f, 1.0f},
      .light = kWhite,
      .cells = 16,
      .octaves = 2},
     {0.05f, 0.05f}},
    // Metal: brushed, streaks along the part.
    {{.size = 64,
      .seed = 37,
      .dark = {0.84f, 0.84f, 0.86f, 1.0f},
      .light = kWhite,
      .cells = 8,
      .octaves = 3},
     {0.5f, 0.04f}},
    // Wood: noise drawn out a dozen times along the part reads as grain.
    {{.size = 128,
      .seed = 53,
      .dark = {0.62f, 0.58f, 0.55f, 1.0f},
      .light = kWhite,
      .cells = 8,
      .octaves = 4},
     {0.6f, 0.05f}},
};

const FinishLook& LookOf(Finish finish) {
  return kLooks[static_cast<size_t>(finish)];
}

std::shared_ptr<engine::Material> MakeMaterial(Finish finish) {
  auto material = std::make_shared<engine::Material>();
  material->texture =
      std::make_shared<const engine::Texture>(MakeNoiseTexture(LookOf(finish).grain));
  material->mapping = engine::TextureMapping::MeshUv;
  return material;
}

}  // namespace

const engine::SharedMaterial& FinishMaterial(Finish finish) {
  static const std::array<engine::SharedMaterial, kFinishCount> materials = {
      MakeMaterial(Finish::Matte), MakeMaterial(Finish::Polymer), MakeMaterial(Finish::Metal),
      MakeMaterial(Finish::Wood)};
  return materials[static_cast<size_t>(finish)];
}

engine::Vector2 FinishGrainMetres(Finish finish) {
  return LookOf(finish).grainMetres;
}

}  // namespace content
