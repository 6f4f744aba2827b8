#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/TextureNoise.h"

// Built with -ffp-contract=off (see CMakeLists.txt) so that every platform rounds the same
// way and a seed gives the same pixels everywhere.

namespace engine {

using namespace texture_noise;

namespace {

// The brightness offset, within ±variation, that one brick or tile has all over.
float CellShade(int column, int row, uint32_t seed, float variation) {
  return (Hash01(static_cast<uint32_t>(column), static_cast<uint32_t>(row), seed) - 0.5f) * 2.0f *
         variation;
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
    return Brighten(params.brick,
                    CellShade(brick, course, params.seed, params.variation) + grain * 0.25f);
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
    return Brighten(params.tile,
                    CellShade(column, row, params.seed, params.variation) + grain * 0.1f);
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
