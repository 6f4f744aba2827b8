#include "engine/map/MapView.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/map/MapGeometry.h"
#include "engine/map/MapMaterials.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Metres across a square piece of the map's meshes: small enough that a view culls most of a
// 100 m map, big enough to keep its draw calls few.
constexpr float kChunkSize = 24.0f;
// A map no wider than this (metres, on x and on z) is drawn whole, a mesh per material: a view
// of it takes in most of it, so pieces would only add draw calls.
constexpr float kWholeMapWidth = 3.0f * kChunkSize;

// The cell size the meshes of a map with these bounds are cut by; zero to leave them whole.
float ChunkSizeFor(const Bounds& map) {
  const Vector3 size = map.Size();
  return std::max(size.x, size.z) > kWholeMapWidth ? kChunkSize : 0.0f;
}

// Seen from above and from below; the surface casts no shadow, so the pool floor stays lit.
void AddWaterSurface(World& world, Node& view, const MapWater& water, size_t index,
                     bool makesTextureNow) {
  // The surface ripples and mirrors the sun.
  const MaterialLook& look = LookOf(TextureKind::Water);
  auto material = std::make_shared<Material>();
  material->baseColour = Vector4(water.colour, water.opacity);
  material->textureOnFirstDraw = TextureOnFirstUse([] { return TextureOf(TextureKind::Water); });
  material->textureScale = look.textureScale;
  material->mapping = TextureMapping::World;
  material->specular = look.specular;
  material->shininess = look.shininess;
  material->alphaBlend = true;
  material->doubleSided = true;
  if (makesTextureNow) {
    material->DrawnTexture();
  }
  Node& surface = world.CreateNode("Water " + std::to_string(index), &view);
  auto& renderer = surface.AddComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<const Mesh>(FromTriangleMesh(BuildWaterSurface(water)));
  renderer.material = std::move(material);
  renderer.castShadows = false;
}

// Adds a renderer under `part` for each chunk of the mesh (`chunkSize` metres across, or one
// for the whole mesh at zero), named by its cell.
void AddChunks(World& world, Node& part, const Mesh& mesh, float chunkSize,
               const std::shared_ptr<Material>& look, bool castShadows, bool shadowsOnly) {
  std::vector<MeshChunk> chunks;
  if (chunkSize > 0.0f) {
    chunks = SplitIntoChunks(mesh, chunkSize);
  } else {
    chunks.push_back({0, 0, mesh});
  }
  for (MeshChunk& chunk : chunks) {
    Node& node = world.CreateNode((shadowsOnly ? "caster " : "") + std::to_string(chunk.cellX) +
                                      " " + std::to_string(chunk.cellZ),
                                  &part);
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<const Mesh>(std::move(chunk.mesh));
    renderer.material = look;
    renderer.castShadows = castShadows;
    renderer.shadowsOnly = shadowsOnly;
  }
}

}  // namespace

Node& BuildMapView(World& world, const MapData& map, const MapSurfaces* baked) {
  Node& view = world.CreateNode("MapView");
  // Each material's solids, and apart from them its floor that casts no shadow, in pieces by
  // chunk of the map, so that the view and each shadow map draw only the chunks they reach.
  // With the baked surfaces, the plain solids still cast the shadows: they are the same shape
  // in far fewer triangles.
  std::map<std::pair<std::string, bool>, Mesh> plain, meshes;
  std::map<std::pair<std::string, bool>, TriangleMesh> byMaterial;
  const std::optional<float> floorTop = FloorTop(map);
  for (const MapSolid& solid : map.solids) {
    byMaterial[{solid.material, IsFloor(solid, floorTop)}].Append(BuildSolidMesh(solid));
  }
  for (const auto& [key, triangles] : byMaterial) {
    plain[key] = FromTriangleMesh(triangles);
  }
  if (baked != nullptr) {
    for (const MapSurfaceGroup& group : baked->groups) {
      meshes[{group.material, group.floor}] = group.mesh;
    }
  }
  const auto& drawn = baked != nullptr ? meshes : plain;
  Bounds extent;
  for (const auto& [key, mesh] : plain) {
    extent.Encapsulate(mesh.bounds);
  }
  const float chunkSize = ChunkSizeFor(extent);
  // A renderer that draws makes the textures while the level loads, not on its first frame;
  // a headless run never makes them.
  const bool makesTexturesNow = Renderer::Of(world).DrawsPictures();
  for (const MapMaterial& material : map.materials) {
    std::shared_ptr<Material> look;
    for (bool floor : {false, true}) {
      const auto shown = drawn.find({material.name, floor});
      if (shown == drawn.end()) {
        continue;
      }
      if (look == nullptr) {
        look = MakeMapMaterial(material);
        if (makesTexturesNow) {
          look->DrawnTexture();
        }
      }
      Node& part = world.CreateNode(floor ? material.name + " floor" : material.name, &view);
      AddChunks(world, part, shown->second, chunkSize, look, !floor && baked == nullptr, false);
      if (baked != nullptr && !floor) {
        AddChunks(world, part, plain[{material.name, floor}], chunkSize, look, true, true);
      }
    }
  }
  for (size_t index = 0; index < map.water.size(); ++index) {
    AddWaterSurface(world, view, map.water[index], index, makesTexturesNow);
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
