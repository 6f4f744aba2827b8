#pragma once

#include <cstddef>

#include "engine/map/MapData.h"
#include "engine/math/Vector.h"

namespace engine {

// How many texture kinds there are, for tables indexed by kind.
inline constexpr size_t kTextureKindCount = static_cast<size_t>(TextureKind::Water) + 1;

// What a map material's texture brings with it where the map does not say otherwise: a map
// names a surface ("texture": "sand") and gets its look; a field it gives overrides that part.
struct MaterialLook {
  Vector3 colour{1.0f};       // sRGB tint of the texture; white keeps the texture's own colours
  float textureScale = 1.0f;  // metres per repeat
  float specular = 0.0f;      // [0, 1], the sun's highlight (Material::specular)
  float shininess = 24.0f;    // its Blinn-Phong exponent
  const char* surface = "";   // what its colliders are made of, for hits; "" unsaid (hard)
  // The baked surfaces' large-scale tint, so that the repeat of the texture does not show
  // from afar: `variation` in [0, 1] is how much darker the darkest stretches are, and
  // `patchTint` the colour that patches of it turn (dry grass, damp sand, grime on concrete).
  float variation = 0.0f;
  Vector3 patchTint{1.0f};  // linear multipliers, each in [0, 1]
};

const MaterialLook& LookOf(TextureKind kind);

}  // namespace engine
