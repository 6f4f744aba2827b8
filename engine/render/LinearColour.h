#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

// An sRGB colour in linear light, by the sRGB transfer curve, exactly as the renderer's
// samplers and shaders decode texture and vertex colours, so colours worked out on the CPU
// (lights, materials, the sky) and on the GPU agree.
inline float ToLinear(float srgb) {
  return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

inline Vector3 ToLinear(Vector3 srgb) {
  return {ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)};
}

// The inverse: linear light in [0, 1] as an sRGB value.
inline float ToSrgb(float linear) {
  linear = linear < 0.0f ? 0.0f : (linear > 1.0f ? 1.0f : linear);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
