#include "content/models/GunParts.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

engine::Quaternion AlongZ() {
  return engine::AngleAxis(90.0f, engine::kVectorRight);
}

int GunParts::Sides(int close) const {
  return Close() ? close : std::max(5, close / 2);
}

void GunParts::Block(Finish finish, Vector3 colour, Vector3 size, Vector3 centre, float bevel,
                     engine::Quaternion rotation) {
  model_.Add(engine::MakeBevelledBox(size, Close() ? bevel : 0.0f),
             {.finish = finish, .colour = colour, .position = centre, .rotation = rotation});
}

void GunParts::Rod(Finish finish, Vector3 colour, float radius, float fromZ, float toZ, float y,
                   float x) {
  model_.Add(engine::MakeCylinder(radius, toZ - fromZ, Sides(12)),
             {.finish = finish,
              .colour = colour,
              .position = {x, y, 0.5f * (fromZ + toZ)},
              .rotation = AlongZ()});
}

void GunParts::Tube(Finish finish, Vector3 colour, float outer, float inner, float fromZ, float toZ,
                    float y) {
  const engine::Mesh shape = Close() ? engine::MakeTube(outer, inner, toZ - fromZ, Sides(14))
                                     : engine::MakeCylinder(outer, toZ - fromZ, Sides(14));
  model_.Add(shape, {.finish = finish,
                     .colour = colour,
                     .position = {0.0f, y, 0.5f * (fromZ + toZ)},
                     .rotation = AlongZ()});
}

void GunParts::Turned(Finish finish, Vector3 colour, const std::vector<Vector2>& profile,
                      float fromZ, float y, Shading shading) {
  // Laid along +Z the lathe's Y runs toward +Z; the profile starts at fromZ.
  model_.Add(engine::MakeLathe(profile, Sides(16)), {.finish = finish,
                                                     .colour = colour,
                                                     .position = {0.0f, y, fromZ},
                                                     .rotation = AlongZ(),
                                                     .shading = shading});
}

void GunParts::Profile(Finish finish, Vector3 colour, const std::vector<Vector2>& outline,
                       float thickness, float x) {
  // Drawn in the extrusion's XY plane as (z, y), then X and Z swapped: a mirror, which
  // Transformed keeps facing outward.
  engine::Matrix4 swapXZ(1.0f);
  swapXZ[0] = {0.0f, 0.0f, 1.0f, 0.0f};
  swapXZ[2] = {1.0f, 0.0f, 0.0f, 0.0f};
  const engine::Mesh plate = engine::Transformed(engine::MakeExtrusion(outline, thickness), swapXZ);
  model_.Add(plate, {.finish = finish,
                     .colour = colour,
                     .position = {x, 0.0f, 0.0f},
                     .shading = Close() ? Shading::Smooth : Shading::Flat});
}

void GunParts::Bar(Finish finish, Vector3 colour, float width, float depth,
                   const std::vector<Vector3>& path, Shading shading) {
  const float w = width * 0.5f, d = depth * 0.5f;
  model_.Add(engine::MakeSweep({{-w, -d}, {w, -d}, {w, d}, {-w, d}}, path),
             {.finish = finish, .colour = colour, .shading = shading});
}

Vector3 GunParts::IronSights(Vector3 colour, float sightY, float rearZ, float rearBaseY,
                             float frontZ, float frontBaseY) {
  constexpr float kNotch = 0.0035f;  // metres between the rear leaf's two ears
  constexpr float kEar = 0.005f;
  constexpr float kLeafHeight = 0.009f;
  const float blockTop = sightY - kLeafHeight;
  if (blockTop > rearBaseY) {
    Block(Finish::Metal, colour, {0.018f, blockTop - rearBaseY, 0.014f},
          {0.0f, 0.5f * (blockTop + rearBaseY), rearZ}, 0.002f);
  }
  for (float side : {-1.0f, 1.0f}) {
    Block(Finish::Metal, colour, {kEar, kLeafHeight, 0.006f},
          {side * (kNotch + kEar) * 0.5f, sightY - kLeafHeight * 0.5f, rearZ}, 0.0008f);
  }
  Block(Finish::Metal, colour, {kNotch + 2.0f * kEar, 0.004f, 0.006f},
        {0.0f, blockTop + 0.002f, rearZ}, 0.0008f);
  Block(Finish::Metal, colour, {0.003f, sightY - frontBaseY, 0.004f},
        {0.0f, 0.5f * (sightY + frontBaseY), frontZ}, 0.0005f);
  return {0.0f, sightY, rearZ};
}

}  // namespace content
