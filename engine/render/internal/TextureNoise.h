#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

// Building blocks of the procedural textures. Every pattern here tiles: it is periodic over
// u, v in [0, 1) with a whole number of lattice cells across, so the texture wraps without a
// seam. Included only by the generators, which are built without fused multiply-adds so that a
// seed gives the same pixels on every machine.

namespace engine::texture_noise {

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// [0, 1) from 24 bits of the hash.
inline float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

inline float SmoothStep(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// 0 below edge0, 1 above edge1, smooth between.
inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return SmoothStep(t);
}

inline int Wrap(int cell, int period) {
  return ((cell % period) + period) % period;
}

// Value noise on a lattice of `period` cells that wraps, in [0, 1].
inline float ValueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const float fx = SmoothStep(x - fx0), fy = SmoothStep(y - fy0);
  const auto cx0 = static_cast<uint32_t>(Wrap(x0, period));
  const auto cx1 = static_cast<uint32_t>(Wrap(x0 + 1, period));
  const auto cy0 = static_cast<uint32_t>(Wrap(y0, period));
  const auto cy1 = static_cast<uint32_t>(Wrap(y0 + 1, period));
  const float top = Hash01(cx0, cy0, seed) + (Hash01(cx1, cy0, seed) - Hash01(cx0, cy0, seed)) * fx;
  const float bottom =
      Hash01(cx0, cy1, seed) + (Hash01(cx1, cy1, seed) - Hash01(cx0, cy1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Gradient noise on a wrapping lattice, about [-1, 1]: rounder and less blocky than value noise.
inline float GradientNoise(float u, float v, int periodX, int periodY, uint32_t seed) {
  const float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const float fx = x - fx0, fy = y - fy0;
  auto corner = [&](int cx, int cy, float dx, float dy) {
    const uint32_t h = Hash(static_cast<uint32_t>(Wrap(cx, periodX)),
                            static_cast<uint32_t>(Wrap(cy, periodY)), seed);
    // Eight gradient directions, no trigonometry.
    static constexpr float kGradients[8][2] = {{1, 0},
                                               {-1, 0},
                                               {0, 1},
                                               {0, -1},
                                               {0.7071f, 0.7071f},
                                               {-0.7071f, 0.7071f},
                                               {0.7071f, -0.7071f},
                                               {-0.7071f, -0.7071f}};
    const float* g = kGradients[h & 7u];
    return g[0] * dx + g[1] * dy;
  };
  // Quintic fade: no creases at the cell borders.
  const float sx = fx * fx * fx * (fx * (fx * 6.0f - 15.0f) + 10.0f);
  const float sy = fy * fy * fy * (fy * (fy * 6.0f - 15.0f) + 10.0f);
  const float a = corner(x0, y0, fx, fy), b = corner(x0 + 1, y0, fx - 1.0f, fy);
  const float c = corner(x0, y0 + 1, fx, fy - 1.0f),
              d = corner(x0 + 1, y0 + 1, fx - 1.0f, fy - 1.0f);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return (top + (bottom - top) * sy) * 1.41f;
}

// Octaves of value noise, in [0, 1].
inline float Fractal(float u, float v, int cells, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  int period = std::max(1, cells);
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * ValueNoise(u, v, period, seed + static_cast<uint32_t>(octave) * 101u);
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  return total > 0.0f ? sum / total : 0.5f;
}

// Octaves of gradient noise, about [-1, 1]; cellsX by cellsY at the coarsest (unequal counts
// stretch the pattern, as brushed metal or wood grain is).
inline float Turbulence(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed,
                        float gain = 0.5f) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  int px = std::max(1, cellsX), py = std::max(1, cellsY);
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * GradientNoise(u, v, px, py, seed + static_cast<uint32_t>(octave) * 131u);
    total += weight;
    weight *= gain;
    px *= 2;
    py *= 2;
  }
  return sum / total;
}

// The nearest and second-nearest of one jittered point per cell (distances in cells), and the
// nearest point's cell hash: stones, grains, blades and pores.
struct CellSample {
  float nearest = 0.0f;
  float second = 0.0f;
  uint32_t id = 0;
};

inline CellSample Cells(float u, float v, int periodX, int periodY, uint32_t seed) {
  const float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
  const float fx0 = std::floor(x), fy0 = std::floor(y);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  float nearest = 1e9f, second = 1e9f;
  uint32_t nearestCell = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    const auto cy = static_cast<uint32_t>(Wrap(y0 + dy, periodY));
    for (int dx = -1; dx <= 1; ++dx) {
      const auto cx = static_cast<uint32_t>(Wrap(x0 + dx, periodX));
      const uint32_t h = Hash(cx, cy, seed);
      const float px = static_cast<float>(dx) + static_cast<float>(h & 0xFFFFu) * (1.0f / 65536.0f);
      const float py = static_cast<float>(dy) + static_cast<float>(h >> 16) * (1.0f / 65536.0f);
      const float ox = px - (x - fx0), oy = py - (y - fy0);
      const float squared = ox * ox + oy * oy;
      if (squared < nearest) {
        second = nearest;
        nearest = squared;
        nearestCell = cx | (cy << 16);
      } else if (squared < second) {
        second = squared;
      }
    }
  }
  return {std::sqrt(nearest), std::sqrt(second),
          Hash(nearestCell & 0xFFFFu, nearestCell >> 16, seed + 77u)};
}

inline float IdToUnit(uint32_t id) {
  return static_cast<float>(id >> 8) * (1.0f / 16777216.0f);
}

inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

inline Vector4 Mix(Vector4 a, Vector4 b, float t) {
  return a + (b - a) * t;
}

inline Vector4 Brighten(Vector4 colour, float amount) {
  return Vector4(glm::clamp(Vector3(colour) * (1.0f + amount), Vector3(0.0f), Vector3(1.0f)),
                 colour.w);
}

inline Texture Blank(int size) {
  assert(size > 0 && size <= kMaxTextureSide && "procedural texture size out of range");
  Texture texture;
  texture.width = size;
  texture.height = size;
  texture.pixels.resize(static_cast<size_t>(size) * size * 4);
  return texture;
}

// Calls paint(u, v) for every pixel centre, u and v in [0, 1), rows shared out over a few
// threads: each pixel depends on its position alone, so the result is the same however many.
template <typename Paint>
void Fill(Texture& texture, Paint paint) {
  auto rows = [&texture, &paint](int first, int last) {
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < texture.width; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.width);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.height);
        texture.SetPixel(x, y, paint(u, v));
      }
    }
  };
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  const int band = (texture.height + threads - 1) / threads;
  std::vector<std::thread> helpers;
  for (int first = band; first < texture.height; first += band) {
    helpers.emplace_back(rows, first, std::min(first + band, texture.height));
  }
  rows(0, std::min(band, texture.height));
  for (std::thread& helper : helpers) {
    helper.join();
  }
}

}  // namespace engine::texture_noise
