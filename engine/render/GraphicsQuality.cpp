#include "engine/render/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/FramePacing.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Low halves the pixels drawn and holds a phone's battery at 30 frames a second; Medium keeps
// hard-edged shadows and a light cut in resolution; High draws everything at the display's
// pace.
// clang-format off
constexpr GraphicsPreset kPresets[] = {
    {GraphicsQuality::Low,    "Low",    ShadowQuality::Off,  0.7f,  0.35f, 30},
    {GraphicsQuality::Medium, "Medium", ShadowQuality::Low,  0.85f, 0.7f,  60},
    {GraphicsQuality::High,   "High",   ShadowQuality::High, 1.0f,  1.0f,  0},
};
// clang-format on

}  // namespace

std::span<const GraphicsPreset> GraphicsPresets() {
  return kPresets;
}

const GraphicsPreset& PresetOf(GraphicsQuality quality) {
  return *std::find_if(
      std::begin(kPresets), std::end(kPresets),
      [quality](const GraphicsPreset& preset) { return preset.quality == quality; });
}

GraphicsQuality GraphicsQualityNamed(std::string_view name) {
  for (const GraphicsPreset& preset : kPresets) {
    if (preset.name == name) {
      return preset.quality;
    }
  }
  return GraphicsQuality::High;
}

void ApplyGraphicsQuality(World& world, GraphicsQuality quality) {
  const GraphicsPreset& preset = PresetOf(quality);
  RenderSettings& settings = Renderer::Of(world).settings();
  settings.maxShadows = preset.shadows;
  settings.renderScale = preset.renderScale;
  settings.particleDensity = preset.particleDensity;
  FramePacing::Of(world).frameRateCap = preset.frameRateCap;
}

}  // namespace engine
