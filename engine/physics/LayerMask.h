#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

// One bit per node layer (0–31): bit n set means "layer n takes part".
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~0u;
inline constexpr LayerMask kNoLayers = 0u;

constexpr LayerMask LayerBit(int layer) {
  assert(layer >= 0 && layer < 32 && "a layer is 0 to 31");
  return LayerMask{1} << layer;
}

constexpr bool MaskContains(LayerMask mask, int layer) {
  return (mask & LayerBit(layer)) != 0;
}

}  // namespace engine
