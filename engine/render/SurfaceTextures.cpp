#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/internal/TextureNoise.h"

// Built with -ffp-contract=off (see CMakeLists.txt) so that every platform rounds the same
// way and a seed gives the same pixels everywhere.

namespace engine {

using namespace texture_noise;

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Distance from u to the nearest whole number, in [0, 0.5]: how far from a tile's edge.
float FromEdge(float u) {
  return std::abs(u - std::round(u));
}

Vector4 Colour(Vector3 rgb, float alpha = 1.0f) {
  return {glm::clamp(rgb, Vector3(0.0f), Vector3(1.0f)), std::clamp(alpha, 0.0f, 1.0f)};
}

}  // namespace

Texture MakeConcreteTexture(const SurfaceTextureParams& params) {
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  const float pixel = 1.0f / static_cast<float>(params.size);
  Fill(texture, [&](float u, float v) {
    Vector3 colour{0.53f, 0.52f, 0.50f};
    // Trowelled mottling, kept faint and fine so that nothing large repeats.
    colour *= 1.0f + 0.06f * Turbulence(u, v, 8, 8, 3, seed);
    colour *= 1.0f + 0.05f * Turbulence(u, v, 64, 64, 1, seed + 1u);
    // Aggregate: small stones a shade lighter or darker than the cement round them.
    const CellSample stones = Cells(u, v, 70, 70, seed + 2u);
    const float stone = 1.0f - SmoothStep(0.28f, 0.38f, stones.nearest);
    colour *= 1.0f + stone * (IdToUnit(stones.id) - 0.5f) * 0.22f;
    // Pores: pinholes left by air.
    const CellSample pores = Cells(u, v, 110, 110, seed + 3u);
    if (IdToUnit(pores.id) < 0.3f) {
      colour *= 0.7f + 0.3f * SmoothStep(0.05f, 0.12f, pores.nearest);
    }
    // Faint stains: blotches big enough to catch the eye from afar are the mesh's to give.
    const float stain = SmoothStep(0.2f, 0.6f, Turbulence(u, v, 6, 6, 2, seed + 4u));
    colour *= 1.0f - 0.06f * stain;
    // Hairline cracks where a ridge of warped noise peaks, faint and over part of the slab only.
    const float warp = 0.04f * Turbulence(u, v, 8, 8, 1, seed + 5u);
    const float ridge = 1.0f - std::abs(Turbulence(u + warp, v - warp, 6, 6, 2, seed + 6u));
    const float crackMask = SmoothStep(0.25f, 0.45f, Turbulence(u, v, 3, 3, 1, seed + 7u));
    colour *= 1.0f - 0.12f * crackMask * SmoothStep(0.975f, 0.995f, ridge);
    // The joint round the slab, chipped here and there.
    const float jointWidth =
        pixel * (1.6f + 1.2f * std::max(0.0f, Turbulence(u, v, 24, 24, 1, seed + 8u)));
    const float joint = 1.0f - SmoothStep(jointWidth, jointWidth + pixel * 1.5f,
                                          std::min(FromEdge(u), FromEdge(v)));
    colour = Mix(colour, colour * 0.6f, joint);
    // A faint sheen on the smooth cement, none on the stains or in the joints.
    return Colour(colour, 0.55f - 0.35f * stain - 0.5f * joint);
  });
  return texture;
}

Texture MakeBrickWallTexture(const SurfaceTextureParams& params) {
  // Sixteen courses of five bricks: 1.2 m of wall in 75 mm courses at the usual scale.
  constexpr int kCourses = 16, kBricks = 5;
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  // Clays of one batch, close in shade so that no pattern of bricks stands out from afar and
  // gives the repeat away, and now and then an overfired one.
  static const Vector3 kClays[] = {
      {0.57f, 0.27f, 0.19f}, {0.60f, 0.29f, 0.20f}, {0.55f, 0.26f, 0.19f}, {0.61f, 0.31f, 0.22f},
      {0.58f, 0.29f, 0.22f}, {0.59f, 0.27f, 0.19f}, {0.56f, 0.28f, 0.21f}, {0.60f, 0.30f, 0.21f},
      {0.58f, 0.28f, 0.20f}, {0.57f, 0.29f, 0.22f}, {0.61f, 0.29f, 0.20f}, {0.55f, 0.27f, 0.20f},
      {0.59f, 0.30f, 0.22f}, {0.57f, 0.27f, 0.20f}, {0.60f, 0.28f, 0.19f}, {0.45f, 0.22f, 0.17f}};
  Fill(texture, [&](float u, float v) {
    const float courseY = v * kCourses;
    const int course = static_cast<int>(courseY);
    float brickX = u * kBricks + (course % 2 == 1 ? 0.5f : 0.0f);
    const int brick = static_cast<int>(std::floor(brickX)) % kBricks;
    brickX -= std::floor(brickX);
    const float inCourse = courseY - static_cast<float>(course);
    // Distance inside the brick's face to its nearest edge, in course heights (a brick is
    // 3.2 courses long), ragged where the arrises are chipped.
    const float aspect = static_cast<float>(kCourses) / static_cast<float>(kBricks);
    const float toSide = std::min(brickX, 1.0f - brickX) * aspect;
    const float toTop = inCourse, toBottom = 1.0f - inCourse;
    const float inside = std::min(toSide, std::min(toTop, toBottom));
    const float chip = 0.05f * std::max(0.0f, Turbulence(u, v, 40, 40, 2, seed + 1u));
    const float mortarHalf = 0.075f;
    const float brickness = SmoothStep(mortarHalf + chip, mortarHalf + chip + 0.03f, inside);

    // Mortar: sandy grey, darker deep in the joint.
    Vector3 mortar{0.66f, 0.63f, 0.58f};
    mortar *= 1.0f + 0.12f * Turbulence(u, v, 64, 64, 1, seed + 2u);
    mortar *= 0.78f + 0.22f * SmoothStep(0.0f, mortarHalf, std::abs(inside - mortarHalf * 0.5f));

    // The brick: its clay, fired a little unevenly, speckled, and lit from above at its arrises.
    const uint32_t id = Hash(static_cast<uint32_t>(brick), static_cast<uint32_t>(course), seed);
    Vector3 clay = kClays[id % 16u];
    clay *= 0.94f + 0.12f * IdToUnit(Hash(id, 1u, seed));
    clay *= 1.0f + 0.12f * Turbulence(u, v, 24, 24, 2, seed + static_cast<uint32_t>(id % 97u));
    const CellSample specks = Cells(u, v, 90, 90, seed + 3u);
    clay *= 1.0f - 0.25f * (1.0f - SmoothStep(0.08f, 0.2f, specks.nearest)) *
                       (IdToUnit(specks.id) < 0.5f ? 1.0f : 0.0f);
    clay *= 1.0f + 0.10f * (1.0f - SmoothStep(0.0f, 0.18f, toTop - mortarHalf));
    clay *= 1.0f - 0.16f * (1.0f - SmoothStep(0.0f, 0.18f, toBottom - mortarHalf));
    return Colour(Mix(mortar, clay, brickness), 0.15f * brickness);
  });
  return texture;
}

Texture MakeSandTexture(const SurfaceTextureParams& params) {
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  Fill(texture, [&](float u, float v) {
    Vector3 colour{0.80f, 0.69f, 0.50f};
    // Wind ripples across the repeat, bent by the noise; whole ripples keep it tiling.
    const float bend = 0.9f * Turbulence(u, v, 3, 3, 2, seed);
    const float ripple =
        std::sin((v * 18.0f + bend + 0.3f * Turbulence(u, v, 9, 9, 1, seed + 1u)) * kTwoPi);
    colour *= 1.0f + 0.06f * ripple;
    // Grains, and darker grit lying in the troughs.
    colour *= 1.0f + 0.07f * Turbulence(u, v, 96, 96, 1, seed + 2u);
    colour *= 0.94f + 0.12f * Hash01(static_cast<uint32_t>(u * 4096.0f),
                                     static_cast<uint32_t>(v * 4096.0f), seed);
    const CellSample grit = Cells(u, v, 64, 64, seed + 3u);
    const float dark =
        (1.0f - SmoothStep(0.06f, 0.14f, grit.nearest)) * (IdToUnit(grit.id) < 0.4f ? 1.0f : 0.0f);
    colour =
        Mix(colour, Vector3{0.45f, 0.38f, 0.30f}, dark * (0.5f + 0.5f * std::max(0.0f, -ripple)));
    colour *= 1.0f + 0.05f * Turbulence(u, v, 4, 4, 2, seed + 4u);
    return Colour(colour, 0.0f);
  });
  return texture;
}

Texture MakeSnowTexture(const SurfaceTextureParams& params) {
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  Fill(texture, [&](float u, float v) {
    // Soft drifts: the hollows take the sky's blue.
    const float drift = Turbulence(u, v, 8, 8, 3, seed);
    Vector3 colour = Mix(Vector3{0.86f, 0.90f, 0.96f}, Vector3{0.95f, 0.96f, 0.98f},
                         SmoothStep(-0.6f, 0.4f, drift));
    colour *= 1.0f + 0.03f * Turbulence(u, v, 64, 64, 1, seed + 1u);
    // Crusted patches and footprints of melt.
    const CellSample crust = Cells(u, v, 12, 12, seed + 2u);
    colour *= 1.0f - 0.04f * SmoothStep(0.05f, 0.0f, crust.second - crust.nearest);
    // Glints: single crystals that catch the sun.
    const float glint =
        Hash01(static_cast<uint32_t>(u * 2048.0f), static_cast<uint32_t>(v * 2048.0f), seed + 3u);
    const float sparkle = glint > 0.994f ? 1.0f : 0.0f;
    colour = Mix(colour, Vector3(1.0f), sparkle * 0.6f);
    return Colour(colour, 0.25f + 0.75f * sparkle);
  });
  return texture;
}

Texture MakeMetalPlateTexture(const SurfaceTextureParams& params) {
  // Two by two plates, riveted along their seams.
  constexpr int kPlates = 2, kRivetsPerSeam = 8;
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  const float pixel = 1.0f / static_cast<float>(params.size);
  Fill(texture, [&](float u, float v) {
    const float px = u * kPlates, py = v * kPlates;
    const auto plateX = static_cast<uint32_t>(px), plateY = static_cast<uint32_t>(py);
    const float fx = px - std::floor(px), fy = py - std::floor(py);
    const float seamDistance = std::min(FromEdge(fx), FromEdge(fy)) / kPlates;  // in u

    Vector3 colour{0.56f, 0.58f, 0.61f};
    colour *= 0.94f + 0.12f * IdToUnit(Hash(plateX, plateY, seed));
    // Brushed along the plate, and scratched across it here and there.
    colour *= 1.0f + 0.05f * Turbulence(u, v, 2, 96, 2, seed + 1u);
    const float scratchLine = 1.0f - std::abs(Turbulence(u, v, 3, 40, 2, seed + 2u));
    const float scratch = SmoothStep(0.97f, 0.995f, scratchLine) *
                          SmoothStep(0.0f, 0.3f, Turbulence(u, v, 4, 4, 1, seed + 3u));
    colour = Mix(colour, Vector3{0.78f, 0.80f, 0.82f}, scratch * 0.7f);
    // Grime and rust gather at the seams and creep out in streaks.
    const float creep =
        seamDistance / (0.05f + 0.05f * (1.0f + Turbulence(u, v, 6, 6, 2, seed + 4u)));
    const float rust = SmoothStep(1.0f, 0.0f, creep) *
                       SmoothStep(-0.2f, 0.4f, Turbulence(u, v, 10, 10, 2, seed + 5u));
    colour =
        Mix(colour, Vector3{0.42f, 0.27f, 0.16f} * (0.8f + 0.4f * Fractal(u, v, 64, 2, seed + 6u)),
            rust * 0.75f);
    // The seam: a dark groove with a lit lip on its upper side.
    const float groove = 1.0f - SmoothStep(pixel * 1.2f, pixel * 2.5f, seamDistance);
    colour *= 1.0f - 0.6f * groove;
    // Rivets: little domes, lit on top, shaded below.
    const float rivetStep = 1.0f / static_cast<float>(kPlates * kRivetsPerSeam);
    auto nearestRivet = [&](float acrossSeam, float alongSeam) {
      const float seam = std::round(acrossSeam * kPlates) / kPlates;
      const float inset = acrossSeam < seam ? -0.012f : 0.012f;
      const float rivet = (std::floor(alongSeam / rivetStep) + 0.5f) * rivetStep;
      return Vector2(acrossSeam - (seam + inset), alongSeam - rivet);
    };
    const Vector2 nearVertical = nearestRivet(u, v);    // (across u, along v)
    const Vector2 nearHorizontal = nearestRivet(v, u);  // (across v, along u)
    const Vector2 offset = glm::length(nearVertical) < glm::length(nearHorizontal)
                               ? nearVertical
                               : Vector2(nearHorizontal.y, nearHorizontal.x);  // as (u, v)
    const float best = glm::length(offset);
    const float radius = pixel * 4.0f;
    if (best < radius) {
      const float dome = offset.y / radius;  // -1 at the top, 1 at the bottom
      colour = Vector3{0.60f, 0.62f, 0.64f} * (1.05f - 0.35f * dome);
    } else if (best < radius + pixel * 1.5f) {
      colour *= 0.7f;
    }
    return Colour(colour, 0.9f - 0.75f * rust - 0.5f * groove + 0.1f * scratch);
  });
  return texture;
}

Texture MakeWoodPlankTexture(const SurfaceTextureParams& params) {
  // Four planks side by side, the grain running along them (down the image).
  constexpr int kPlanks = 4;
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  const float pixel = 1.0f / static_cast<float>(params.size);
  Fill(texture, [&](float u, float v) {
    const float across = u * kPlanks;
    const auto plank = static_cast<uint32_t>(across);
    const float inPlank = across - std::floor(across);
    const uint32_t id = Hash(plank, 0u, seed);
    // Each plank was cut from somewhere else in the trunk: its own shade and ring spacing.
    const float shade = 0.85f + 0.3f * IdToUnit(id);
    const float rings = 7.0f + 6.0f * IdToUnit(Hash(id, 1u, seed));
    const float wobble = 0.6f * Turbulence(u, v, 4, 3, 3, seed + plank);
    float grain =
        std::sin((inPlank * rings + wobble + 2.0f * IdToUnit(Hash(id, 2u, seed))) * kTwoPi);
    grain = 0.5f + 0.5f * grain;
    grain = grain * grain;
    // A knot or two: rings bent round a dark eye.
    const CellSample knots = Cells(u, v, kPlanks, 3, seed + 1u);
    const float knot =
        IdToUnit(knots.id) < 0.3f ? 1.0f - SmoothStep(0.05f, 0.22f, knots.nearest) : 0.0f;
    grain = Mix(Vector3(grain), Vector3(0.5f + 0.5f * std::sin(knots.nearest * 90.0f)), knot).x;
    const Vector3 early{0.70f, 0.52f, 0.32f}, late{0.47f, 0.31f, 0.18f};
    Vector3 colour = Mix(early, late, grain * 0.55f) * shade;
    colour *= 1.0f + 0.08f * Turbulence(u, v, 12, 96, 2, seed + 2u);
    colour = Mix(colour, Vector3{0.30f, 0.19f, 0.11f},
                 knot * (1.0f - SmoothStep(0.0f, 0.06f, knots.nearest)));
    // Gaps between the planks, and a pair of nails near each end.
    const float gap =
        1.0f - SmoothStep(pixel * 1.2f * kPlanks, pixel * 2.6f * kPlanks, FromEdge(across));
    colour *= 1.0f - 0.7f * gap;
    for (const float end : {0.06f, 0.56f}) {
      for (const float side : {0.3f, 0.7f}) {
        const float dx = (inPlank - side) / kPlanks, dy = v - end;
        const float distance = std::sqrt(dx * dx + dy * dy);
        colour *= 0.45f + 0.55f * SmoothStep(pixel * 2.0f, pixel * 3.0f, distance);
      }
    }
    return Colour(colour, 0.2f * (1.0f - gap));
  });
  return texture;
}

Texture MakeGrassTexture(const SurfaceTextureParams& params) {
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  Fill(texture, [&](float u, float v) {
    // Tufts of blades: cells stretched along the blades, each its own green.
    const CellSample blades = Cells(u, v, 160, 60, seed);
    const float blade = IdToUnit(blades.id);
    Vector3 green = Mix(Vector3{0.24f, 0.40f, 0.13f}, Vector3{0.42f, 0.55f, 0.20f}, blade);
    green = Mix(green, Vector3{0.58f, 0.57f, 0.27f}, SmoothStep(0.85f, 1.0f, blade));
    green *= 0.75f + 0.35f * SmoothStep(0.9f, 0.1f, blades.nearest);
    // Clumps of lusher and drier grass.
    green *= 1.0f + 0.12f * Turbulence(u, v, 8, 8, 2, seed + 1u);
    // Bare earth showing through between the tufts, here and there.
    const float bare = 0.6f * SmoothStep(0.3f, 0.6f, Turbulence(u, v, 12, 12, 2, seed + 2u));
    Vector3 earth{0.40f, 0.32f, 0.21f};
    earth *= 1.0f + 0.15f * Turbulence(u, v, 64, 64, 1, seed + 3u);
    const float sparse = SmoothStep(0.55f, 0.75f, blade);
    const Vector3 colour = Mix(green, earth, bare * (1.0f - sparse * 0.7f));
    return Colour(colour, 0.1f);
  });
  return texture;
}

Texture MakeWaterTexture(const SurfaceTextureParams& params) {
  Texture texture = Blank(params.size);
  const uint32_t seed = params.seed;
  Fill(texture, [&](float u, float v) {
    // Ripples: soft bright seams where the cells of a wobbling pattern meet, as sunlight bends
    // through a rippled surface, over a swell of deeper and shallower colour.
    const float warpU = 0.06f * Turbulence(u, v, 4, 4, 2, seed);
    const float warpV = 0.06f * Turbulence(u, v, 4, 4, 2, seed + 9u);
    const CellSample ripples = Cells(u + warpU, v + warpV, 8, 8, seed + 1u);
    float seam = 1.0f - SmoothStep(0.0f, 0.3f, ripples.second - ripples.nearest);
    seam *= seam;
    const float depth = 0.5f + 0.5f * Turbulence(u, v, 3, 3, 2, seed + 2u);
    Vector3 colour = Mix(Vector3{0.66f, 0.74f, 0.76f}, Vector3{0.82f, 0.88f, 0.88f}, depth);
    colour *= 1.0f + 0.05f * Turbulence(u, v, 24, 24, 1, seed + 3u);
    colour = Mix(colour, Vector3(1.0f), seam * 0.6f);
    return Colour(colour, 1.0f);
  });
  return texture;
}

}  // namespace engine
