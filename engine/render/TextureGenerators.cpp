#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Texture.h"

// Built with -ffp-contract=off (see CMakeLists.txt) so that every platform rounds the same
// way and a seed gives the same pixels everywhere.

namespace engine {
namespace {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// [0, 1) from 24 bits of the hash.
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float SmoothStep(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of `period` cells that wraps, so the result tiles. u, v in [0, 1).
float TilingValueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = SmoothStep(x - static_cast<float>(x0));
  const float fy = SmoothStep(y - static_cast<float>(y0));
  auto corner = [&](int cx, int cy) {
    return Hash01(static_cast<uint32_t>(((cx % period) + period) % period),
                  static_cast<uint32_t>(((cy % period) + period) % period), seed);
  };
  const float top = Lerp(corner(x0, y0), corner(x0 + 1, y0), fx);
  const float bottom = Lerp(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), fx);
  return Lerp(top, bottom, fy);
}

// Octaves of value noise, in [0, 1].
float Fractal(float u, float v, int cells, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  int period = std::max(1, cells);
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * TilingValueNoise(u, v, period, seed + static_cast<uint32_t>(octave) * 101u);
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  return total > 0.0f ? sum / total : 0.5f;
}

Vector4 Mix(Vector4 a, Vector4 b, float t) {
  return a + (b - a) * t;
}

Vector4 Brighten(Vector4 colour, float amount) {
  return Vector4(glm::clamp(Vector3(colour) * (1.0f + amount), Vector3(0.0f), Vector3(1.0f)),
                 colour.w);
}

Texture Blank(int size) {
  assert(size > 0 && size <= kMaxTextureSide && "procedural texture size out of range");
  Texture texture;
  texture.width = size;
  texture.height = size;
  texture.pixels.resize(static_cast<size_t>(size) * size * 4);
  return texture;
}

// Calls paint(u, v) for every pixel centre, u and v in [0, 1).
template <typename Paint>
void Fill(Texture& texture, Paint paint) {
  for (int y = 0; y < texture.height; ++y) {
    for (int x = 0; x < texture.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.height);
      texture.SetPixel(x, y, paint(u, v));
    }
  }
}

}  // namespace

Texture MakeNoiseTexture(const NoiseTextureParams& params) {
  Texture texture = Blank(params.size);
  Fill(texture, [&](float u, float v) {
    return Mix(params.dark, params.light, Fractal(u, v, params.cells, params.octaves, params.seed));
  });
  return texture;
}

Texture MakeBrickTexture(const BrickTextureParams& params) {
  Texture texture = Blank(params.size);
  const int rows = std::max(1, params.rows), perRow = std::max(1, params.bricksPerRow);
  Fill(texture, [&](float u, float v) {
    const float courseY = v * static_cast<float>(rows);
    const int course = static_cast<int>(courseY);
    // Odd courses are offset by half a brick; the wrap keeps the texture tiling.
    float brickX = u * static_cast<float>(perRow) + (course % 2 == 1 ? 0.5f : 0.0f);
    const int brick = static_cast<int>(brickX) % perRow;
    brickX -= std::floor(brickX);
    const float inCourse = courseY - static_cast<float>(course);
    // The mortar joint is as wide across bricks as along courses, in pixels.
    const float jointY = params.mortarWidth * 0.5f;
    const float jointX = jointY * static_cast<float>(perRow) / static_cast<float>(rows);
    const float grain = Fractal(u, v, 16, 3, params.seed + 7u) - 0.5f;
    if (inCourse < jointY || inCourse > 1.0f - jointY || brickX < jointX ||
        brickX > 1.0f - jointX) {
      return Brighten(params.mortar, grain * 0.2f);
    }
    const float shade =
        (Hash01(static_cast<uint32_t>(brick), static_cast<uint32_t>(course), params.seed) - 0.5f) *
        2.0f * params.variation;
    return Brighten(params.brick, shade + grain * 0.25f);
  });
  return texture;
}

Texture MakeTileTexture(const TileTextureParams& params) {
  Texture texture = Blank(params.size);
  const int tiles = std::max(1, params.tiles);
  Fill(texture, [&](float u, float v) {
    const float tx = u * static_cast<float>(tiles), ty = v * static_cast<float>(tiles);
    const int column = static_cast<int>(tx), row = static_cast<int>(ty);
    const float fx = tx - static_cast<float>(column), fy = ty - static_cast<float>(row);
    const float half = params.groutWidth * 0.5f;
    const float grain = Fractal(u, v, 8, 3, params.seed + 3u) - 0.5f;
    if (fx < half || fx > 1.0f - half || fy < half || fy > 1.0f - half) {
      return Brighten(params.grout, grain * 0.2f);
    }
    const float shade =
        (Hash01(static_cast<uint32_t>(column), static_cast<uint32_t>(row), params.seed) - 0.5f) *
        2.0f * params.variation;
    return Brighten(params.tile, shade + grain * 0.1f);
  });
  return texture;
}

Texture MakeStripeTexture(const StripeTextureParams& params) {
  Texture texture = Blank(params.size);
  const int stripes = std::max(1, params.stripes);
  Fill(texture, [&](float u, float v) {
    // u + v runs 0..2 across the square; whole stripe pairs per unit keep the diagonal tiling.
    const float along = params.diagonal ? u + v : u;
    const float phase = along * static_cast<float>(stripes);
    const bool first = phase - std::floor(phase) < 0.5f;
    const float grain = (Fractal(u, v, 16, 3, params.seed) - 0.5f) * 2.0f * params.wear;
    return Brighten(first ? params.first : params.second, grain);
  });
  return texture;
}

}  // namespace engine
