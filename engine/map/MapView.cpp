#include "engine/map/MapView.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/map/MapGeometry.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Light-grey textures: the material's colour tints them, so one pattern serves every colour.
std::shared_ptr<const Texture> MakeTexture(TextureKind kind, uint32_t seed) {
  const Vector4 dark{0.62f, 0.62f, 0.62f, 1.0f};
  const Vector4 light{0.92f, 0.92f, 0.92f, 1.0f};
  switch (kind) {
    case TextureKind::Plain:
      return nullptr;
    case TextureKind::Noise:
      return std::make_shared<Texture>(
          MakeNoiseTexture({.seed = seed, .dark = dark, .light = light}));
    case TextureKind::Brick:
      return std::make_shared<Texture>(
          MakeBrickTexture({.seed = seed, .brick = light, .mortar = dark}));
    case TextureKind::Tile:
      return std::make_shared<Texture>(
          MakeTileTexture({.seed = seed, .tile = light, .grout = dark}));
    case TextureKind::Stripe:
      return std::make_shared<Texture>(
          MakeStripeTexture({.seed = seed, .first = light, .second = dark}));
  }
  return nullptr;
}

std::shared_ptr<Material> MakeMaterial(const MapMaterial& source, uint32_t seed) {
  auto material = std::make_shared<Material>();
  material->baseColour = Vector4(source.colour, 1.0f);
  material->texture = MakeTexture(source.texture, seed);
  material->textureScale = source.textureScale;
  material->mapping = TextureMapping::World;
  return material;
}

// Sunlight falls downward, so a solid can only shadow what lies lower than its top. The floor
// (the solids with the lowest tops, when nothing else reaches below them) shadows nothing,
// while in the shadow map it would cover every texel.
constexpr float kFloorSlack = 1e-3f;  // metres

// The height of the floor's top; none when something reaches below it.
std::optional<float> FloorTop(const MapData& map) {
  float lowestTop = std::numeric_limits<float>::max();
  for (const MapSolid& solid : map.solids) {
    lowestTop = std::min(lowestTop, solid.position.y + solid.size.y);
  }
  const bool reachedBelow =
      std::any_of(map.solids.begin(), map.solids.end(), [&](const MapSolid& solid) {
        return solid.position.y + solid.size.y > lowestTop + kFloorSlack &&
               solid.position.y < lowestTop - kFloorSlack;
      });
  return reachedBelow ? std::nullopt : std::optional<float>(lowestTop);
}

bool IsFloor(const MapSolid& solid, std::optional<float> floorTop) {
  return floorTop && solid.position.y + solid.size.y <= *floorTop + kFloorSlack;
}

// Seen from above and from below; the surface casts no shadow, so the pool floor stays lit.
void AddWaterSurface(World& world, Node& view, const MapWater& water, size_t index) {
  auto material = std::make_shared<Material>();
  material->baseColour = Vector4(water.colour, water.opacity);
  material->alphaBlend = true;
  material->doubleSided = true;
  Node& surface = world.CreateNode("Water " + std::to_string(index), &view);
  auto& renderer = surface.AddComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<const Mesh>(FromTriangleMesh(BuildWaterSurface(water)));
  renderer.material = std::move(material);
  renderer.castShadows = false;
}

}  // namespace

Node& BuildMapView(World& world, const MapData& map) {
  Node& view = world.CreateNode("MapView");
  // Gather each material's solids into one mesh, and the floor's into another that casts no
  // shadow.
  std::map<std::pair<std::string, bool>, TriangleMesh> byMaterial;
  const std::optional<float> floorTop = FloorTop(map);
  for (const MapSolid& solid : map.solids) {
    byMaterial[{solid.material, IsFloor(solid, floorTop)}].Append(BuildSolidMesh(solid));
  }
  uint32_t seed = 1;
  for (const MapMaterial& material : map.materials) {
    std::shared_ptr<Material> look;
    for (bool floor : {false, true}) {
      auto found = byMaterial.find({material.name, floor});
      if (found == byMaterial.end()) {
        continue;
      }
      if (look == nullptr) {
        look = MakeMaterial(material, seed++);
      }
      Node& part = world.CreateNode(floor ? material.name + " floor" : material.name, &view);
      auto& renderer = part.AddComponent<MeshRenderer>();
      renderer.mesh = std::make_shared<const Mesh>(FromTriangleMesh(found->second));
      renderer.material = look;
      renderer.castShadows = !floor;
    }
  }
  for (size_t index = 0; index < map.water.size(); ++index) {
    AddWaterSurface(world, view, map.water[index], index);
  }
  return view;
}

Node& ApplyMapEnvironment(World& world, const MapData& map) {
  RenderSettings& settings = Renderer::Of(world).settings();
  settings.sky.top = map.sky.topColour;
  settings.sky.horizon = map.sky.horizonColour;
  settings.sky.ground = map.sky.groundColour;
  settings.ambient.sky = map.ambient.skyColour;
  settings.ambient.ground = map.ambient.groundColour;
  settings.ambient.intensity = map.ambient.intensity;
  settings.fog.enabled = map.fog.enabled;
  settings.fog.colour = map.fog.colour;
  settings.fog.start = map.fog.start;
  settings.fog.end = map.fog.end;

  Node& sun = world.CreateNode("Sun");
  sun.transform().SetRotation(Euler(map.sun.pitch, map.sun.yaw, 0.0f));
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.colour = map.sun.colour;
  light.intensity = map.sun.intensity;
  // Low shadows: one filtered tap, what a phone GPU affords at full frame rate.
  light.shadows = ShadowQuality::Low;
  return sun;
}

}  // namespace engine
