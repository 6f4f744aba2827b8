#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// One soft round sprite at the node's position, always facing the camera: a lamp's glow, a
// muzzle's flare, a marker. All billboards of one blend are drawn in one call.
class Billboard : public Component {
 public:
  Vector4 colour{1.0f};   // sRGB with alpha
  float size = 1.0f;      // metres across
  float rotation = 0.0f;  // degrees about the view axis
  ParticleBlend blend = ParticleBlend::Additive;
  ParticleShape shape = ParticleShape::SoftDisc;
};

}  // namespace engine
