#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

enum class LightType {
  Directional,  // the sun: shines along its node's forward (+Z), from infinitely far
  Point,        // shines all round from its node's position, out to range
};

// Shadow-map size and filtering taps; Off casts none.
enum class ShadowQuality { Off, Low, High };

// A light source. The first enabled directional light is the sun (with the only shadows and
// the sun disc in the sky); of the point lights, the renderer takes the four that reach the
// camera's view most strongly each frame.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Vector3 colour{1.0f};                        // sRGB, [0, 1]
  float intensity = 1.0f;                      // multiplier of colour
  float range = 10.0f;                         // metres; point lights fade to nothing there
  ShadowQuality shadows = ShadowQuality::Off;  // directional lights only
};

}  // namespace engine
