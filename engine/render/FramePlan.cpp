#include "engine/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalSet.h"
#include "engine/render/Frustum.h"
#include "engine/render/LinearColour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkyDome.h"

namespace engine {
namespace {

// The shadow map's side, in texels, and the size steps its square is rounded up to (metres),
// so that the texel grid changes size rarely as the view turns and shadow edges stay still.
// Low is a phone's: fitted to what takes shadows rather than the whole view's slice, 512
// texels are about as dense as 1024 were (some 12 cm each over a 60 m yard), for a quarter of
// the fill and memory.
constexpr int kLowShadowResolution = 512;
constexpr int kHighShadowResolution = 2048;
constexpr float kShadowSizeStep = 2.0f;
// Metres added across the square before rounding: surfaces sample the map a little off
// themselves, and those at the square's edge must still land inside it.
constexpr float kShadowMargin = 0.5f;
// Casters this far (metres) behind the view's slice toward the sun still cast into it; the
// light's depth range is kept short so that depth precision is not wasted on empty space.
constexpr float kMaxShadowCasterReach = 200.0f;

struct Drawable {
  const MeshRenderer* renderer;
  const SharedMesh* mesh;  // the renderer's mesh or far mesh, as the distance picks
  Matrix4 localToWorld;
  Bounds bounds;
  float distance;    // eye to the bounds' centre, metres
  size_t firstBone;  // a skinned mesh's placements in the plan's bones
  size_t boneCount;
  // Whether it takes the sun's shadow this frame: not when it lies wholly beyond the shadowed
  // distance, where shadows have faded out.
  bool receivesShadows;
};

// Groups drawables by mesh and material into batches, nearest batch first; depth-only ones
// (not by material) by mesh alone.
void AddBatches(std::vector<Drawable>& drawables, bool byMaterial, FramePlan& plan,
                std::vector<FramePlan::Batch>& into) {
  // Skinned meshes are posed one by one.
  auto key = [byMaterial](const Drawable& drawable) {
    return std::make_tuple(byMaterial ? drawable.renderer->material.get() : nullptr,
                           drawable.mesh->get(), byMaterial && drawable.receivesShadows,
                           drawable.boneCount > 0 ? drawable.renderer : nullptr);
  };
  std::sort(drawables.begin(), drawables.end(), [&](const Drawable& a, const Drawable& b) {
    return key(a) != key(b) ? key(a) < key(b) : a.distance < b.distance;
  });
  std::vector<std::pair<float, FramePlan::Batch>> batches;
  for (size_t start = 0; start < drawables.size();) {
    size_t end = start + 1;
    while (end < drawables.size() && key(drawables[end]) == key(drawables[start])) {
      ++end;
    }
    FramePlan::Batch batch;
    batch.mesh = *drawables[start].mesh;
    batch.material = drawables[start].renderer->material.get();
    batch.receiveShadows = drawables[start].receivesShadows;
    batch.firstInstance = plan.instances.size();
    batch.instanceCount = end - start;
    batch.firstBone = drawables[start].firstBone;
    batch.boneCount = drawables[start].boneCount;
    for (size_t i = start; i < end; ++i) {
      plan.instances.push_back(drawables[i].localToWorld);
    }
    batches.emplace_back(drawables[start].distance, std::move(batch));
    start = end;
  }
  // Nearest first, so that the depth test rejects hidden pixels before they are shaded.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [distance, batch] : batches) {
    into.push_back(std::move(batch));
  }
}

// The light's axes as a rotation: x and y across the light, z along it.
Matrix4 WorldToLight(Vector3 sunDirection) {
  const Vector3 forward = glm::normalize(sunDirection);
  const Vector3 roughUp = std::fabs(forward.y) > 0.99f ? kVectorForward : kVectorUp;
  const Vector3 right = glm::normalize(glm::cross(roughUp, forward));
  const Vector3 up = glm::cross(forward, right);
  return glm::transpose(
      Matrix4(Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), {0, 0, 0, 1}));
}

// A square orthographic box facing along the sun, its texel grid snapped to world positions,
// that holds what the shadow can fall on: the part of the view's slice out to the shadow
// distance that the receivers' bounds overlap. The rest of the slice (below the floor, above
// the roofs, past the map's walls) would only spread the map's texels thinner. False when
// nothing in view can take a shadow.
bool FitShadow(const Camera& camera, const RenderSettings& settings, const Vector3 sunDirection,
               const Bounds& receivers, const std::vector<Drawable>& casters, FramePlan& plan) {
  FramePlan::Shadow& shadow = plan.shadow;
  shadow.resolution =
      shadow.quality == ShadowQuality::High ? kHighShadowResolution : kLowShadowResolution;
  const Matrix4 worldToLight = WorldToLight(sunDirection);

  const float nearDepth = camera.nearClip;
  const float farDepth =
      std::max(nearDepth + 0.1f, std::min(camera.farClip, settings.shadowDistance));
  FrustumCorners corners;
  for (int i = 0; i < 8; ++i) {
    const Vector3 viewport(static_cast<float>((i >> 1) & 1), static_cast<float>(i & 1),
                           i < 4 ? nearDepth : farDepth);
    corners[i] = camera.ViewportToWorldPoint(viewport);
  }
  Bounds slice;
  for (const Vector3& point : IntersectFrustumWithBox(corners, receivers)) {
    slice.Encapsulate(Vector3(worldToLight * Vector4(point, 1.0f)));
  }
  if (slice.Empty()) {
    return false;
  }

  // A square of whole size steps with a margin, its corner on the texel grid.
  const Vector3 extent = slice.Size();
  const float size =
      std::ceil((std::max(extent.x, extent.y) + kShadowMargin) / kShadowSizeStep) * kShadowSizeStep;
  const float texel = size / static_cast<float>(shadow.resolution);
  const Vector2 centre(slice.Centre());
  const Vector2 corner = glm::floor((centre - Vector2(size * 0.5f)) / texel) * texel;

  // Depth: from the nearest caster over the square (toward the sun) to the slice's far side.
  float nearest = slice.min.z;
  for (const Drawable& caster : casters) {
    const Bounds inLight = caster.bounds.Transformed(worldToLight);
    if (inLight.max.x >= corner.x && inLight.min.x <= corner.x + size &&
        inLight.max.y >= corner.y && inLight.min.y <= corner.y + size) {
      nearest = std::min(nearest, inLight.min.z);
    }
  }
  nearest = std::max(nearest, slice.min.z - kMaxShadowCasterReach) - 1.0f;
  const float farthest = slice.max.z + 1.0f;

  // Light space to clip space: [corner, corner + size] and [nearest, farthest] to [-1, 1].
  Matrix4 toClip(1.0f);
  toClip[0][0] = 2.0f / size;
  toClip[1][1] = 2.0f / size;
  toClip[2][2] = 2.0f / (farthest - nearest);
  toClip[3] = Vector4(-1.0f - 2.0f * corner.x / size, -1.0f - 2.0f * corner.y / size,
                      -1.0f - 2.0f * nearest / (farthest - nearest), 1.0f);
  shadow.worldToShadow = toClip * worldToLight;
  shadow.texelSize = texel;
  return true;
}

// Sprites of every active particle system and billboard in view, one batch per system and
// one per billboard blend, farthest first; alpha sprites are sorted within their batch too.
void PlanSprites(World& world, const Frustum& frustum, FramePlan& plan) {
  auto addBatch = [&plan](bool additive, size_t first) {
    if (plan.sprites.size() == first) {
      return;
    }
    FramePlan::SpriteBatch batch;
    batch.additive = additive;
    batch.firstSprite = first;
    batch.spriteCount = plan.sprites.size() - first;
    const auto begin = plan.sprites.begin() + static_cast<std::ptrdiff_t>(first);
    Bounds bounds;
    for (auto sprite = begin; sprite != plan.sprites.end(); ++sprite) {
      bounds.Encapsulate(sprite->position);
    }
    batch.distance = glm::distance(bounds.Centre(), plan.eye);
    if (!additive) {
      const Vector3 eye = plan.eye;
      std::sort(begin, plan.sprites.end(), [eye](const auto& a, const auto& b) {
        return glm::distance(a.position, eye) > glm::distance(b.position, eye);
      });
    }
    plan.spriteBatches.push_back(batch);
  };

  for (ParticleSystem* system : world.FindComponents<ParticleSystem>()) {
    if (!system->enabled() || system->particles().empty() ||
        !frustum.Overlaps(system->WorldBounds())) {
      continue;
    }
    const size_t first = plan.sprites.size();
    for (const ParticleSystem::Particle& particle : system->particles()) {
      plan.sprites.push_back({system->WorldPosition(particle), system->SizeOf(particle),
                              particle.rotation, system->ColourOf(particle), system->settings.shape,
                              system->WorldTrail(particle)});
    }
    addBatch(system->settings.blend == ParticleBlend::Additive, first);
  }

  // Each set of decals in one batch, lifted off its surfaces.
  for (const DecalSet* set : world.FindComponents<DecalSet>()) {
    if (!set->enabled() || set->decals().empty()) {
      continue;
    }
    const size_t first = plan.sprites.size();
    for (const DecalSet::Decal& decal : set->decals()) {
      const Vector3 position = decal.position + decal.normal * set->lift;
      if (frustum.Overlaps(position, decal.size * 0.5f)) {
        plan.sprites.push_back({position, decal.size, decal.rotation, set->ColourOf(decal),
                                decal.shape, Vector3(0.0f), decal.normal});
      }
    }
    addBatch(false, first);
  }

  const std::vector<Billboard*> billboards = world.FindComponents<Billboard>();
  for (ParticleBlend blend : {ParticleBlend::Alpha, ParticleBlend::Additive}) {
    const size_t first = plan.sprites.size();
    for (const Billboard* billboard : billboards) {
      const Vector3 position = billboard->node().transform().position();
      if (billboard->enabled() && billboard->blend == blend &&
          frustum.Overlaps(position, billboard->size * 0.5f)) {
        plan.sprites.push_back(
            {position, billboard->size, billboard->rotation, billboard->colour, billboard->shape});
      }
    }
    addBatch(blend == ParticleBlend::Additive, first);
  }
  std::stable_sort(plan.spriteBatches.begin(), plan.spriteBatches.end(),
                   [](const auto& a, const auto& b) { return a.distance > b.distance; });
}

}  // namespace

void FramePlan::Clear() {
  hasCamera = false;
  hasSun = false;
  pointLights.clear();
  shadow.enabled = false;
  shadow.quality = ShadowQuality::Off;
  shadow.casters.clear();
  instances.clear();
  bones.clear();
  opaque.clear();
  transparent.clear();
  sprites.clear();
  spriteBatches.clear();
  uiViews.clear();
}

RenderStats FramePlan::Cost() const {
  RenderStats stats;
  if (!hasCamera) {
    return stats;
  }
  auto count = [&stats](const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(batch.mesh->TriangleCount() * batch.instanceCount);
    }
  };
  count(shadow.casters);
  for (const Batch& batch : shadow.casters) {
    stats.shadowCasters += static_cast<int>(batch.instanceCount);
  }
  count(opaque);
  count(transparent);
  for (const Batch& batch : opaque) {
    stats.visibleRenderers += static_cast<int>(batch.instanceCount);
  }
  stats.visibleRenderers += static_cast<int>(transparent.size());
  // The sky's dome, and the sun's rectangle when it is in view.
  if (drawsSky) {
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(SkyDomeQuadCount() * 2);
    if (!SunGlowBounds(*this).empty()) {
      ++stats.drawCalls;
      ++stats.triangles;
    }
  }
  for (const SpriteBatch& batch : spriteBatches) {
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.spriteCount * 2);
  }
  stats.pointLights = static_cast<int>(pointLights.size());
  for (const FramePlan& view : uiViews) {
    const RenderStats more = view.Cost();
    stats.drawCalls += more.drawCalls;
    stats.triangles += more.triangles;
    stats.visibleRenderers += more.visibleRenderers;
  }
  return stats;
}

namespace {

// One camera's view onto a target of the plan's size.
void PlanView(World& world, const Camera* camera, FramePlan& plan) {
  // The view.
  plan.hasCamera = true;
  plan.worldToCamera = camera->WorldToCameraMatrix();
  plan.projection = camera->ProjectionMatrix();
  plan.worldToClip = plan.projection * plan.worldToCamera;
  plan.eye = camera->node().transform().position();
  plan.farClip = camera->farClip;
  const Vector2 target(static_cast<float>(plan.targetWidth), static_cast<float>(plan.targetHeight));
  plan.viewport = Vector4(Vector2(camera->viewport) * target,
                          Vector2(camera->viewport.z, camera->viewport.w) * target);
  const Frustum frustum = Frustum::FromClip(plan.worldToClip);

  // Lights: the first directional one is the sun; the point lights that reach the view,
  // strongest at the eye first.
  std::vector<std::pair<float, FramePlan::PointLight>> points;
  const Light* sun = nullptr;
  for (const Light* light : world.FindComponents<Light>()) {
    if (!light->enabled() || !camera->Sees(light->node().layer())) {
      continue;
    }
    const Vector3 colour = ToLinear(light->colour) * light->intensity;
    if (light->type == LightType::Directional) {
      if (sun == nullptr) {
        sun = light;
        plan.hasSun = true;
        plan.sun.direction = Normalized(light->node().transform().forward());
        plan.sun.colour = colour;
      }
      continue;
    }
    const Vector3 position = light->node().transform().position();
    if (light->range > 0.0f && frustum.Overlaps(position, light->range)) {
      const float distance = glm::distance(position, plan.eye);
      const float strength = light->intensity / (1.0f + std::max(0.0f, distance) / light->range);
      points.emplace_back(strength, FramePlan::PointLight{position, colour, light->range});
    }
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < points.size() && i < static_cast<size_t>(kMaxPointLights); ++i) {
    plan.pointLights.push_back(points[i].second);
  }
  if (sun != nullptr) {
    plan.shadow.quality = std::min(sun->shadows, plan.settings.maxShadows);
    plan.shadow.enabled = plan.shadow.quality != ShadowQuality::Off;
  }

  // Mesh renderers: what the camera sees, what of it takes shadows, and what may throw
  // shadows into it.
  std::vector<Drawable> opaque, transparent, casters;
  Bounds receivers;
  for (const MeshRenderer* renderer : world.FindComponents<MeshRenderer>()) {
    if (!renderer->enabled() || renderer->mesh == nullptr || renderer->material == nullptr ||
        renderer->mesh->indices.empty() || !camera->Sees(renderer->node().layer())) {
      continue;
    }
    const SharedMesh& mesh = renderer->MeshSeenFrom(plan.eye);
    if (mesh == nullptr || mesh->indices.empty()) {
      continue;
    }
    Drawable drawable{renderer, &mesh, Matrix4(1.0f), {}, 0.0f, 0, 0, false};
    if (mesh->Skinned()) {
      if (mesh->boneBounds.size() > static_cast<size_t>(kMaxMeshBones)) {
        continue;  // more bones than the palette holds
      }
      drawable.firstBone = plan.bones.size();
      renderer->AppendBoneMatrices(*mesh, plan.bones);
      drawable.boneCount = plan.bones.size() - drawable.firstBone;
      drawable.bounds = renderer->SkinnedBounds(*mesh, &plan.bones[drawable.firstBone]);
      if (drawable.bounds.Empty()) {
        continue;
      }
    } else {
      drawable.localToWorld = renderer->node().transform().LocalToWorldMatrix();
      drawable.bounds = mesh->bounds.Transformed(drawable.localToWorld);
    }
    const Bounds& bounds = drawable.bounds;
    drawable.distance = glm::distance(bounds.Centre(), plan.eye);
    const bool blended = renderer->material->alphaBlend;
    if (plan.shadow.enabled && renderer->castShadows && !blended) {
      casters.push_back(drawable);
    }
    if (!renderer->shadowsOnly && frustum.Overlaps(bounds)) {
      const Vector3 nearestPoint = glm::clamp(plan.eye, bounds.min, bounds.max);
      drawable.receivesShadows =
          plan.shadow.enabled && renderer->receiveShadows &&
          glm::distance(nearestPoint, plan.eye) < plan.settings.shadowDistance;
      if (drawable.receivesShadows) {
        receivers.Encapsulate(bounds);
      }
      (blended ? transparent : opaque).push_back(drawable);
    }
  }
  AddBatches(opaque, true, plan, plan.opaque);
  // Blended surfaces one by one, farthest first, so that nearer ones cover farther ones.
  std::sort(transparent.begin(), transparent.end(),
            [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });
  for (const Drawable& drawable : transparent) {
    FramePlan::Batch batch;
    batch.mesh = *drawable.mesh;
    batch.material = drawable.renderer->material.get();
    batch.receiveShadows = drawable.receivesShadows;
    batch.firstInstance = plan.instances.size();
    batch.instanceCount = 1;
    batch.firstBone = drawable.firstBone;
    batch.boneCount = drawable.boneCount;
    plan.instances.push_back(drawable.localToWorld);
    plan.transparent.push_back(std::move(batch));
  }

  // The sun's shadow map: fitted to what takes shadows, then the casters inside its box.
  if (plan.shadow.enabled) {
    plan.shadow.enabled =
        FitShadow(*camera, plan.settings, plan.sun.direction, receivers, casters, plan);
  }
  if (plan.shadow.enabled) {
    const Frustum shadowBox = Frustum::FromClip(plan.shadow.worldToShadow);
    std::erase_if(casters,
                  [&](const Drawable& caster) { return !shadowBox.Overlaps(caster.bounds); });
    AddBatches(casters, false, plan, plan.shadow.casters);
  }

  if (plan.drawsSky) {
    PlanSprites(world, frustum, plan);
  }
}

}  // namespace

void PlanFrame(World& world, const RenderSettings& settings, int targetWidth, int targetHeight,
               FramePlan& plan, int screenWidth, int screenHeight) {
  plan.Clear();
  plan.settings = settings;
  plan.targetWidth = targetWidth;
  plan.targetHeight = targetHeight;
  if (const Camera* camera = Camera::Main(world)) {
    PlanView(world, camera, plan);
  }
  for (const Camera* camera : world.FindComponents<Camera>()) {
    if (!camera->overUi || !camera->IsActiveAndEnabled()) {
      continue;
    }
    FramePlan& view = plan.uiViews.emplace_back();
    view.settings = settings;
    view.settings.maxShadows = ShadowQuality::Off;
    view.drawsSky = false;
    view.targetWidth = screenWidth > 0 ? screenWidth : targetWidth;
    view.targetHeight = screenHeight > 0 ? screenHeight : targetHeight;
    PlanView(world, camera, view);
  }
}

}  // namespace engine
