#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An sRGB colour in linear light. Gamma 2 stands in for the sRGB curve, exactly as the
// renderer's shaders decode texture and vertex colours, so colours worked out on the CPU
// (lights, materials, the sky) and on the GPU agree.
inline Vector3 ToLinear(Vector3 srgb) {
  return srgb * srgb;
}

}  // namespace engine
