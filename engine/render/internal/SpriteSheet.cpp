#include "engine/render/internal/SpriteSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/TextureNoise.h"

// Built with -ffp-contract=off (see CMakeLists.txt), as the other generated textures.

namespace engine::render_internal {

using namespace texture_noise;

namespace {

constexpr int kCell = 128;  // pixels on a side
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr float kPi = 3.14159265359f;

// Each shape by position in its cell: x, y in [-1, 1] (y down), r the distance from the middle
// and a the angle; returns brightness and alpha.
using Shape = Vector2 (*)(float x, float y, float r, float a);

Vector2 SoftDisc(float, float, float r, float) {
  const float fade = 1.0f - SmoothStep(0.0f, 1.0f, r);
  return {1.0f, fade * fade};
}

// A ragged edge round the middle: the radius it reaches at angle a, wobbled by noise.
float Edge(float a, float base, float wobble, uint32_t seed) {
  const float u = (a + kPi) / (2.0f * kPi);
  return base + wobble * Turbulence(u, 0.5f, 7, 1, 3, seed);
}

Vector2 Smoke(float x, float y, float r, float a) {
  const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
  const float edge = Edge(a, 0.9f, 0.1f, 11u);
  const float body = 1.0f - SmoothStep(edge * 0.1f, edge, r);
  // Billows: brighter lumps over darker folds.
  const float billows = 0.5f + 0.6f * Turbulence(u, v, 2, 2, 4, 12u, 0.6f);
  const float density = body * (0.45f + 0.55f * billows);
  // Lit from above: the lower side of the puff a little darker.
  const float light = 0.7f + 0.3f * billows - 0.12f * y;
  return {std::clamp(light, 0.0f, 1.0f), std::clamp(density * 1.15f, 0.0f, 1.0f)};
}

Vector2 Flare(float x, float y, float r, float a) {
  const float core = std::exp(-r * r * 14.0f);
  // Five rays of unequal length, thin and bright.
  float rays = 0.0f;
  for (int ray = 0; ray < 5; ++ray) {
    const float angle =
        static_cast<float>(ray) * (2.0f * kPi / 5.0f) + 0.3f * static_cast<float>(ray % 2);
    const float along = x * std::cos(angle) + y * std::sin(angle);
    const float across = -x * std::sin(angle) + y * std::cos(angle);
    const float length = ray % 2 == 0 ? 0.95f : 0.65f;
    if (along > 0.0f) {
      rays = std::max(rays, std::exp(-across * across * 350.0f / (0.2f + along)) *
                                (1.0f - SmoothStep(0.0f, length, along)));
    }
  }
  const float glow = 0.35f * (1.0f - SmoothStep(0.0f, 0.8f, r));
  (void)a;
  return {1.0f, std::clamp(core + rays + glow, 0.0f, 1.0f)};
}

Vector2 Spark(float, float, float r, float) {
  return {1.0f, std::clamp(std::exp(-r * r * 12.0f) * 1.2f, 0.0f, 1.0f)};
}

Vector2 Chunk(float x, float y, float r, float a) {
  // A stone's outline of a few flat sides, and faces lit differently.
  const float edge = Edge(a, 0.62f, 0.22f, 21u);
  const float inside = 1.0f - SmoothStep(edge - 0.04f, edge, r);
  const float facet = std::floor((a + kPi) / (2.0f * kPi) * 5.0f);
  const float light =
      0.65f + 0.35f * Hash01(static_cast<uint32_t>(facet), 0u, 22u) - 0.15f * y + 0.05f * x;
  return {std::clamp(light, 0.0f, 1.0f), inside};
}

Vector2 Flame(float x, float y, float r, float a) {
  // A ball of burning gas: tongues of flame round a white-hot core.
  const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
  const float edge = Edge(a, 0.72f, 0.25f, 31u);
  const float tongues = 0.5f + 0.5f * Turbulence(u, v, 4, 4, 4, 32u, 0.65f);
  const float body = 1.0f - SmoothStep(edge * (0.3f + 0.4f * tongues), edge, r);
  const float core = 1.0f - SmoothStep(0.0f, 0.55f, r);
  return {std::clamp(0.55f + 0.45f * std::max(core, tongues * tongues), 0.0f, 1.0f),
          std::clamp(body * (0.6f + 0.6f * tongues), 0.0f, 1.0f)};
}

Vector2 BulletHole(float x, float y, float r, float a) {
  const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
  const float hole = 1.0f - SmoothStep(0.16f, 0.22f, r + 0.03f * Turbulence(u, v, 8, 8, 1, 41u));
  // Broken surface round it, ragged at its rim, and cracks running out.
  const float rimEdge = Edge(a, 0.46f, 0.12f, 42u);
  const float rim = 1.0f - SmoothStep(rimEdge - 0.05f, rimEdge, r);
  float cracks = 0.0f;
  for (int crack = 0; crack < 6; ++crack) {
    const float angle = static_cast<float>(crack) * (kPi / 3.0f) +
                        0.5f * Hash01(static_cast<uint32_t>(crack), 1u, 43u);
    const float across = -x * std::sin(angle) + y * std::cos(angle);
    const float along = x * std::cos(angle) + y * std::sin(angle);
    if (along > 0.0f) {
      cracks = std::max(
          cracks, std::exp(-across * across * 2500.0f) * (1.0f - SmoothStep(0.3f, 0.85f, along)));
    }
  }
  const float alpha = std::max({hole, rim * 0.75f, cracks * 0.6f});
  const float brightness = hole > 0.5f ? 0.04f : (rim > 0.5f ? 0.3f + 0.25f * r : 0.2f);
  return {brightness, alpha};
}

Vector2 Scorch(float x, float y, float r, float a) {
  const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
  const float edge = Edge(a, 0.78f, 0.18f, 51u);
  const float soot =
      (1.0f - SmoothStep(0.15f, edge, r)) * (0.75f + 0.25f * Turbulence(u, v, 6, 6, 3, 52u));
  // Streaks thrown outward by the blast.
  const float streaks = 0.5f + 0.5f * Turbulence((a + kPi) / (2.0f * kPi), r * 0.3f, 24, 1, 2, 53u);
  return {0.12f + 0.1f * streaks, std::clamp(soot * (0.8f + 0.3f * streaks), 0.0f, 1.0f)};
}

constexpr Shape kShapes[kParticleShapeCount] = {SoftDisc, Smoke, Flare,      Spark,
                                                Chunk,    Flame, BulletHole, Scorch};

}  // namespace

Texture MakeSpriteSheet() {
  Texture sheet;
  sheet.width = kCell * kColumns;
  sheet.height = kCell * kRows;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  sheet.repeat = false;
  for (int shape = 0; shape < kParticleShapeCount; ++shape) {
    const int left = (shape % kColumns) * kCell, top = (shape / kColumns) * kCell;
    for (int py = 0; py < kCell; ++py) {
      for (int px = 0; px < kCell; ++px) {
        // A border of four pixels stays clear.
        const float x = ((static_cast<float>(px) + 0.5f) / kCell * 2.0f - 1.0f) * 1.07f;
        const float y = ((static_cast<float>(py) + 0.5f) / kCell * 2.0f - 1.0f) * 1.07f;
        const float r = std::sqrt(x * x + y * y);
        const Vector2 look = r >= 1.0f ? Vector2(0.0f) : kShapes[shape](x, y, r, std::atan2(y, x));
        sheet.SetPixel(left + px, top + py, Vector4(Vector3(look.x), look.y));
      }
    }
  }
  return sheet;
}

Vector4 SpriteCell(ParticleShape shape) {
  const int index = static_cast<int>(shape);
  const float u0 = static_cast<float>(index % kColumns) / kColumns;
  const float v0 = static_cast<float>(index / kColumns) / kRows;
  return {u0, v0, u0 + 1.0f / kColumns, v0 + 1.0f / kRows};
}

}  // namespace engine::render_internal
