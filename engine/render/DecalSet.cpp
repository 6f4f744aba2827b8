/*
 * Keeps marks in the order they were added, evicting from the front when full, and works out their
 * fade on demand from age.
 */
#include "engine/render/DecalSet.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace engine {

void DecalSet::Add(const Decal& decal) {
  if (capacity <= 0) {
    return;
  }
  // A loop, because capacity may have been lowered since the last call.
  while (static_cast<int>(decals_.size()) >= capacity) {
    decals_.erase(decals_.begin());
  }
  decals_.push_back(decal);
}

Vector4 DecalSet::ColourOf(const Decal& decal) const {
  const float left = decal.lifetime - decal.age;
  // With lifetime 10 and fadeSeconds 2, a mark aged 9 has 1 second left and keeps half its alpha.
  const float fade = fadeSeconds > 0.0f ? Clamp01(left / fadeSeconds) : (left > 0.0f ? 1.0f : 0.0f);
  return {decal.colour.x, decal.colour.y, decal.colour.z, decal.colour.w * fade};
}

void DecalSet::Simulate(float seconds) {
  for (Decal& decal : decals_) {
    decal.age += seconds;
  }
  std::erase_if(decals_, [](const Decal& decal) { return decal.age >= decal.lifetime; });
}

void DecalSet::LateUpdate() {
  Simulate(static_cast<float>(world().clock().deltaTime()));
}

}  // namespace engine
