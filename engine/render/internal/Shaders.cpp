#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {

// Colours arrive as sRGB; lighting happens in linear light, then a soft shoulder keeps bright
// sums from clipping, and the result is encoded back to sRGB for the (linear) framebuffer.
#define SKIRMISH_COLOUR_FUNCTIONS                                                     \
  "vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"             \
  "vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"         \
  "vec3 ToneMap(vec3 c) {\n"                                                          \
  "  // Linear up to the knee, then an exponential shoulder that meets 1.\n"          \
  "  const float knee = 0.8;\n"                                                       \
  "  vec3 over = max(c - knee, vec3(0.0));\n"                                         \
  "  return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));\n" \
  "}\n"

const std::string_view kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;

uniform mat4 uWorldToClip;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix is the matrix divided by the
  // squared scale along each column: exact for every placement without shear.
  vec3 squaredScale = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                           dot(aModel[2].xyz, aModel[2].xyz));
  vNormal = mat3(aModel) * (aNormal / squaredScale);
  vWorldPosition = world.xyz;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uWorldToClip * world;
}
)";

const std::string_view kSceneFragmentShader = R"(
precision highp float;
precision mediump sampler2DShadow;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;

uniform vec3 uEye;
uniform mediump vec4 uBaseColour;    // sRGB, alpha
uniform mediump vec3 uEmissive;      // sRGB
uniform bool uLit;
uniform bool uWorldMapping;
uniform float uTextureScale;         // metres per repeat
uniform mediump sampler2D uTexture;  // sRGB texture, decoded on sampling

uniform vec3 uSunDirection;          // the way the light travels
uniform mediump vec3 uSunColour;     // linear
uniform mediump vec3 uAmbientSky;    // linear
uniform mediump vec3 uAmbientGround;
uniform float uExposure;

uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform mediump vec3 uPointColour[4];
uniform float uPointRange[4];

uniform bool uReceiveShadows;
uniform mat4 uWorldToShadow;
uniform float uShadowTexel;          // metres per shadow-map texel
uniform float uShadowDistance;       // metres: shadows fade out before this
uniform vec2 uShadowMapTexel;        // 1 / resolution
uniform sampler2DShadow uShadowMap;

uniform vec4 uFog;                   // start, 1 / (end - start), enabled, unused
uniform mediump vec3 uFogColour;     // linear

out vec4 fragColour;

)" SKIRMISH_COLOUR_FUNCTIONS R"(

mediump vec4 Albedo(vec3 normal) {
  if (!uWorldMapping) {
    return texture(uTexture, vUv);
  }
  // Triplanar: each axis-aligned projection weighted by how squarely the surface faces it,
  // image up along world up on the walls.
  vec3 weights = pow(abs(normal), vec3(4.0));
  weights /= weights.x + weights.y + weights.z;
  vec3 p = vWorldPosition / uTextureScale;
  return texture(uTexture, vec2(p.z, -p.y)) * weights.x +
         texture(uTexture, vec2(p.x, p.z)) * weights.y +
         texture(uTexture, vec2(p.x, -p.y)) * weights.z;
}

float Shadow(vec3 normal, float lightFacing) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  if (!uReceiveShadows) {
    return 1.0;
  }
  // Sampling a little off the surface, more where the light grazes it, keeps a surface
  // from shadowing itself.
  vec3 offset = normal * uShadowTexel * (1.0 + 2.0 * (1.0 - lightFacing));
  vec4 clip = uWorldToShadow * vec4(vWorldPosition + offset, 1.0);
  vec3 coord = clip.xyz * 0.5 + 0.5;
  if (any(lessThan(coord, vec3(0.0))) || any(greaterThan(coord, vec3(1.0)))) {
    return 1.0;
  }
  float lit = 0.0;
#if SHADOW_TAPS == 4
  // Four bilinear compares half a texel apart filter a 3 x 3 texel area.
  for (int i = 0; i < 4; ++i) {
    vec2 step = vec2(float(i & 1), float(i >> 1)) - 0.5;
    lit += texture(uShadowMap, vec3(coord.xy + step * uShadowMapTexel, coord.z));
  }
  lit *= 0.25;
#else
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(uShadowMap, vec3(coord.xy + vec2(x, y) * uShadowMapTexel, coord.z));
    }
  }
  lit /= 9.0;
#endif
  // Fade out toward the edge of the shadowed distance instead of ending in a line.
  float fade = clamp((distance(vWorldPosition, uEye) - 0.85 * uShadowDistance) /
                     (0.15 * uShadowDistance), 0.0, 1.0);
  return mix(lit, 1.0, fade);
#endif
}

void main() {
  vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
  mediump vec4 sampled = Albedo(normal);
  vec3 albedo = ToLinear(uBaseColour.rgb * vColour.rgb) * sampled.rgb;
  float alpha = uBaseColour.a * vColour.a * sampled.a;
  vec3 colour;
  if (uLit) {
    vec3 toEye = normalize(uEye - vWorldPosition);
    // Hemispheric ambient with a touch of rim light on the edges that turn away.
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0) * 0.35;
    vec3 light = ambient * (1.0 + rim);
    float facing = dot(normal, -uSunDirection);
    float sunShade = 0.0;
    if (facing > 0.0) {
      sunShade = facing * Shadow(normal, facing);
    }
    light += uSunColour * sunShade;
    vec3 halfway = normalize(toEye - uSunDirection);
    vec3 specular = uSunColour * pow(max(dot(normal, halfway), 0.0), 32.0) * 0.08 * sunShade;
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) {
        break;
      }
      vec3 toLight = uPointPosition[i] - vWorldPosition;
      float distanceToLight = length(toLight);
      float reach = clamp(1.0 - distanceToLight / uPointRange[i], 0.0, 1.0);
      light += uPointColour[i] * reach * reach *
               max(dot(normal, toLight / max(distanceToLight, 1e-4)), 0.0);
    }
    colour = ToneMap((albedo * light + specular) * uExposure + ToLinear(uEmissive));
  } else {
    colour = albedo + ToLinear(uEmissive);
  }
  if (uFog.z > 0.0) {
    float fog = clamp((distance(vWorldPosition, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    colour = mix(colour, uFogColour, fog);
  }
  fragColour = vec4(ToSrgb(colour), alpha);
}
)";

const std::string_view kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uWorldToClip;
void main() {
  gl_Position = uWorldToClip * (aModel * vec4(aPosition, 1.0));
}
)";

const std::string_view kDepthFragmentShader = R"(
precision mediump float;
out vec4 fragColour;
void main() {
  fragColour = vec4(1.0);
}
)";

const std::string_view kSkyVertexShader = R"(
uniform mat4 uClipToWorldDirection;
out vec4 vDirection;
void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uClipToWorldDirection * vec4(corner, 1.0, 1.0);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const std::string_view kSkyFragmentShader = R"(
precision highp float;
in vec4 vDirection;
uniform mediump vec3 uTop;      // linear
uniform mediump vec3 uHorizon;
uniform mediump vec3 uGround;
uniform vec3 uSunDirection;     // the way the light travels
uniform mediump vec3 uSunColour;
uniform float uSunCos;          // cosine of the disc's angular radius; 1 hides it
out vec4 fragColour;

)" SKIRMISH_COLOUR_FUNCTIONS R"(

void main() {
  vec3 direction = normalize(vDirection.xyz / vDirection.w);
  float height = direction.y;
  // A pale band along the horizon that gives way to the top colour higher up; below the
  // horizon the ground colour takes over sooner.
  vec3 colour = height >= 0.0 ? mix(uHorizon, uTop, 1.0 - pow(1.0 - height, 4.0))
                              : mix(uHorizon, uGround, 1.0 - pow(1.0 + height, 10.0));
  if (uSunCos < 1.0) {
    float towardSun = dot(direction, -uSunDirection);
    float disc = smoothstep(uSunCos - 0.00004, uSunCos + 0.00004, towardSun);
    float glow = pow(max(towardSun, 0.0), 200.0) * 0.5 + pow(max(towardSun, 0.0), 12.0) * 0.12;
    colour += uSunColour * (disc * 4.0 + glow);
  }
  fragColour = vec4(ToSrgb(ToneMap(colour)), 1.0);
}
)";

const std::string_view kSpriteVertexShader = R"(
layout(location = 0) in vec3 aPosition;  // the corner, already placed facing the camera
layout(location = 2) in vec2 aCorner;    // -1..1 across the sprite
layout(location = 3) in vec4 aColour;    // sRGB, alpha
uniform mat4 uWorldToClip;
out vec2 vCorner;
out vec4 vColour;
void main() {
  vCorner = aCorner;
  vColour = aColour;
  gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)";

const std::string_view kSpriteFragmentShader = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColour;
uniform bool uAdditive;
out vec4 fragColour;
void main() {
  // A soft disc: full in the middle, gone at the rim.
  float fade = 1.0 - smoothstep(0.0, 1.0, length(vCorner));
  float alpha = vColour.a * fade * fade;
  // Additive sprites are blended ONE, ONE: premultiply here.
  fragColour = uAdditive ? vec4(vColour.rgb * alpha, 1.0) : vec4(vColour.rgb, alpha);
}
)";

const std::string_view kOverlayVertexShader = R"(
layout(location = 0) in vec2 aPixel;   // from the top-left corner
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform vec2 uScreenSize;              // pixels
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPixel.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreenSize.y * 2.0,
                     0.0, 1.0);
}
)";

const std::string_view kOverlayFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uFont;
out vec4 fragColour;
void main() {
  fragColour = vec4(vColour.rgb, vColour.a * texture(uFont, vUv).a);
}
)";

}  // namespace engine::render_internal
