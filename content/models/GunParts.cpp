/*
 * Turns weapon-space measurements into meshes and gathers them in one ModelBuilder, each with its
 * finish, colour and placement. The basic shapes add a mesh directly, while the grip, trigger
 * guard, trigger and sights are composed from them, so a change to a basic shape carries through
 * to these. The detail level chosen at construction thins out round sides, drops bevels and fills
 * in tubes. The grip and the sights also return the point where the hand or the eye belongs,
 * worked out from the same numbers as their geometry.
 */
#include "content/models/GunParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

// A quarter turn about X takes +Y to +Z, and +Z to -Y.
engine::Quaternion AlongZ() {
  return engine::AngleAxis(90.0f, engine::kVectorRight);
}

// Halves the count for Far but never below five, so a part still looks round: 12 gives 6, while 8
// gives 5 rather than 4.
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
  // The cylinder is placed by its middle, hence the midpoint of the two ends; toZ must exceed
  // fromZ for a positive length.
  model_.Add(engine::MakeCylinder(radius, toZ - fromZ, Sides(12)),
             {.finish = finish,
              .colour = colour,
              .position = {x, y, 0.5f * (fromZ + toZ)},
              .rotation = AlongZ()});
}

void GunParts::Tube(Finish finish, Vector3 colour, float outer, float inner, float fromZ, float toZ,
                    float y) {
  // At Far the bore is left out and inner is ignored, so a ring becomes a solid disc that can't be
  // seen through.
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
  // Matrix columns say where each axis goes: the outline's first coordinate lands on Z and the
  // extrusion's thickness on X.
  swapXZ[0] = {0.0f, 0.0f, 1.0f, 0.0f};
  swapXZ[2] = {1.0f, 0.0f, 0.0f, 0.0f};
  const engine::Mesh plate = engine::Transformed(engine::MakeExtrusion(outline, thickness), swapXZ);
  // The outline keeps the same points at both detail levels; only the shading changes.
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

HandHold GunParts::PistolGrip(Finish finish, Vector3 colour, float topZ, float topY, float length,
                              float rake, float thickness) {
  constexpr float kTopDepth = 0.042f;  // metres front to back
  constexpr float kBottomDepth = 0.036f;
  constexpr float kFingerSwell = 0.002f;  // the front's bulge under the middle finger
  const float radians = rake * std::numbers::pi_v<float> / 180.0f;
  const Vector2 top(topZ, topY);
  // Forward is perpendicular to this, so the depths below are measured square to the grip. A rake
  // of 15 degrees gives about (-0.26, -0.97), carrying the bottom toward -Z.
  const Vector2 down(-std::sin(radians), -std::cos(radians));  // (z, y) along the grip
  const Vector2 forward(std::cos(radians), -std::sin(radians));
  const Vector2 middle = top + down * (length * 0.45f), bottom = top + down * length;
  const float h0 = kTopDepth * 0.5f, h1 = kBottomDepth * 0.5f;
  Profile(finish, colour,
          {top + forward * h0, middle + forward * (h0 + kFingerSwell), bottom + forward * h1,
           bottom - forward * h1, middle - forward * h0, top - forward * h0},
          thickness);
  // Side-view points are (z, y), so y and x swap places in the returned position. The rotation
  // tilts the hand's +Y up along the raked grip, and a 0.03 thickness gives a 0.0165 radius, just
  // over half.
  const Vector2 held = top + down * (length * 0.5f);
  return {{0.0f, held.y, held.x}, engine::Euler(rake, 0.0f, 0.0f), thickness * 0.55f};
}

void GunParts::TriggerGuard(Finish finish, Vector3 colour, float topY, float bottomY, float frontZ,
                            float backZ) {
  // The lowest point lies 35% of the way from back to front: with backZ 0 and frontZ 0.06 it is at
  // 0.021.
  Bar(finish, colour, 0.008f, 0.004f,
      {{0.0f, topY, frontZ},
       {0.0f, bottomY + 0.004f, frontZ - 0.004f},
       {0.0f, bottomY, backZ + 0.35f * (frontZ - backZ)},
       {0.0f, bottomY + 0.013f, backZ}});
}

void GunParts::Trigger(Vector3 colour, Vector3 pivot) {
  Bar(Finish::Metal, colour, 0.005f, 0.004f,
      {pivot, pivot + Vector3(0.0f, -0.011f, -0.001f), pivot + Vector3(0.0f, -0.018f, -0.006f)});
}

Vector3 GunParts::IronSights(Vector3 colour, float sightY, float rearZ, float rearBaseY,
                             float frontZ, float frontBaseY) {
  constexpr float kNotch = 0.0035f;  // metres between the rear leaf's two ears
  constexpr float kEar = 0.005f;
  constexpr float kLeafHeight = 0.009f;
  const float blockTop = sightY - kLeafHeight;
  // With a base less than a leaf's height below the sight line, the block would have no positive
  // height, so the leaf stands alone.
  if (blockTop > rearBaseY) {
    Block(Finish::Metal, colour, {0.018f, blockTop - rearBaseY, 0.014f},
          {0.0f, 0.5f * (blockTop + rearBaseY), rearZ}, 0.002f);
  }
  // Each ear's centre is 4.25 mm off the middle, which leaves its inner edge at 1.75 mm and the
  // 3.5 mm notch clear.
  for (float side : {-1.0f, 1.0f}) {
    Block(Finish::Metal, colour, {kEar, kLeafHeight, 0.006f},
          {side * (kNotch + kEar) * 0.5f, sightY - kLeafHeight * 0.5f, rearZ}, 0.0008f);
  }
  // Joins the ears across their lowest 4 mm, leaving the upper 5 mm of the notch open to aim
  // through.
  Block(Finish::Metal, colour, {kNotch + 2.0f * kEar, 0.004f, 0.006f},
        {0.0f, blockTop + 0.002f, rearZ}, 0.0008f);
  Block(Finish::Metal, colour, {0.003f, sightY - frontBaseY, 0.004f},
        {0.0f, 0.5f * (sightY + frontBaseY), frontZ}, 0.0005f);
  return {0.0f, sightY, rearZ};
}

}  // namespace content
