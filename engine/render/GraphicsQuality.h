#pragma once

#include <span>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace engine {

// The player's choice of how much the frame may cost, each level one set of the renderer's
// knobs and the frame pacing.
enum class GraphicsQuality { Low, Medium, High };

struct GraphicsPreset {
  GraphicsQuality quality;
  std::string_view name;  // as shown on its button and stored
  ShadowQuality shadows;  // the cap on the sun's shadows
  float renderScale;      // (0, 1]
  float particleDensity;  // [0, 1]
  int frameRateCap;       // frames a second; 0 = the display's pace
};

// Low, Medium and High, in that order.
std::span<const GraphicsPreset> GraphicsPresets();
const GraphicsPreset& PresetOf(GraphicsQuality quality);
// The quality of that name; High for any other text (nothing chosen yet reads "").
GraphicsQuality GraphicsQualityNamed(std::string_view name);

// Sets the world's renderer and frame pacing to the preset, from the next frame on.
void ApplyGraphicsQuality(World& world, GraphicsQuality quality);

}  // namespace engine
