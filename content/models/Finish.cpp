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

// Light multipliers only (about 0.8 to 1): the colour is the part's.
FinishLook LookOf(Finish finish) {
  switch (finish) {
    case Finish::Matte:
      // A fine weave that keeps large cloth areas from reading as plastic.
      return {{.size = 64,
               .seed = 11,
               .dark = {0.86f, 0.86f, 0.86f, 1.0f},
               .light = {1.0f, 1.0f, 1.0f, 1.0f},
               .cells = 16,
               .octaves = 2},
              {0.08f, 0.08f}};
    case Finish::Polymer:
      return {{.size = 64,
               .seed = 23,
               .dark = {0.90f, 0.90f, 0.90f, 1.0f},
               .light = {1.0f, 1.0f, 1.0f, 1.0f},
               .cells = 16,
               .octaves = 2},
              {0.05f, 0.05f}};
    case Finish::Metal:
      // Brushed: streaks along the part.
      return {{.size = 64,
               .seed = 37,
               .dark = {0.84f, 0.84f, 0.86f, 1.0f},
               .light = {1.0f, 1.0f, 1.0f, 1.0f},
               .cells = 8,
               .octaves = 3},
              {0.5f, 0.04f}};
    case Finish::Wood:
      // Noise drawn out a dozen times along the part reads as grain.
      return {{.size = 128,
               .seed = 53,
               .dark = {0.62f, 0.58f, 0.55f, 1.0f},
               .light = {1.0f, 1.0f, 1.0f, 1.0f},
               .cells = 8,
               .octaves = 4},
              {0.6f, 0.05f}};
  }
  return {};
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
