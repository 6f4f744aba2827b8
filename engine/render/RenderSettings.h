#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Light.h"

namespace engine {

// The look of a scene's surroundings and the renderer's quality knobs. Colours are sRGB in
// [0, 1]. Scene builders set the environment when they build; graphics options set the rest.
struct SkySettings {
  Vector3 top{0.22f, 0.42f, 0.78f};
  Vector3 horizon{0.70f, 0.80f, 0.90f};
  Vector3 ground{0.30f, 0.29f, 0.27f};  // below the horizon
  float sunDiscDegrees = 1.5f;          // angular radius of the sun's disc; 0 hides it
};

// Light from the whole sky: surfaces facing up get `sky`, facing down `ground`, between a mix.
struct AmbientSettings {
  Vector3 sky{0.55f, 0.65f, 0.80f};
  Vector3 ground{0.30f, 0.27f, 0.24f};
  float intensity = 0.45f;
};

// Linear distance fog: none nearer than start, full colour from end on (metres from the eye).
struct FogSettings {
  bool enabled = false;
  Vector3 colour{0.70f, 0.80f, 0.90f};
  float start = 30.0f;
  float end = 150.0f;
};

struct RenderSettings {
  SkySettings sky;
  AmbientSettings ambient;
  FogSettings fog;
  float renderScale = 1.0f;      // (0, 1]: fraction of the drawable rendered, then upscaled
  float shadowDistance = 40.0f;  // metres from the eye that the sun's shadow map covers
  ShadowQuality maxShadows = ShadowQuality::High;  // caps the sun's own setting
  // [0, 1]: share of each particle system's particles let out (and of its live cap), so a
  // cheaper setting thins smoke and sparks without changing what any preset asks for.
  float particleDensity = 1.0f;
  float exposure = 1.0f;  // multiplies lit colour before the tone curve
};

// What the last frame cost. drawCalls counts every draw the frame issued (shadow map, scene,
// sky, particles, overlay); triangles every triangle those draws submitted.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int shadowCasters = 0;     // instances drawn into the shadow map
  int visibleRenderers = 0;  // mesh renderers that passed culling
  int pointLights = 0;       // point lights shading the frame, at most kMaxPointLights
};

}  // namespace engine
