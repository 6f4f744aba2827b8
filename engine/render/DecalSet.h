#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Marks laid flat on surfaces (bullet holes, scorch marks), all of a set drawn in one call,
// blended over what they lie on. A set holds at most `capacity` marks: a new one past that takes
// the place of the oldest, so a long fight costs no more than a short one. Each mark shows for
// its lifetime (scaled seconds; a paused game keeps them), fading out over the last
// `fadeSeconds` of it, and is then gone.
class DecalSet : public Component {
 public:
  struct Decal {
    Vector3 position{0.0f};  // world space, on the surface
    Vector3 normal{0.0f};    // unit, out of the surface
    float size = 0.1f;       // metres across
    float rotation = 0.0f;   // degrees about the normal
    Vector4 colour{1.0f};    // sRGB, alpha, before fading
    ParticleShape shape = ParticleShape::BulletHole;
    float age = 0.0f;        // seconds
    float lifetime = 10.0f;  // seconds
  };

  int capacity = 64;
  float fadeSeconds = 2.0f;
  // Marks are drawn this far off their surface (metres), so that the surface does not hide them.
  float lift = 0.01f;

  void Add(const Decal& decal);
  void Clear() { decals_.clear(); }
  const std::vector<Decal>& decals() const { return decals_; }
  // Its colour now, faded toward the end of its life.
  Vector4 ColourOf(const Decal& decal) const;
  // Ages the marks by `seconds` (scaled) and drops the expired; the component does this itself.
  void Simulate(float seconds);

 protected:
  void LateUpdate() override;

 private:
  std::vector<Decal> decals_;  // oldest first
};

}  // namespace engine
