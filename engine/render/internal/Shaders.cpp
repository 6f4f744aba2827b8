/*
 * Supplies the GLSL text for the scene, depth, sky, sprite and overlay programs, with shared
 * colour and sky functions pasted in by macro. The strings have no #version line and do not define
 * switches such as SKINNED, TEXTURED or SHADOW_TAPS, so both must be put in front before
 * compiling. The two stages of a program need the same switches, because these decide which values
 * pass between them. Scene and sky shaders work in linear light and encode to sRGB at the end,
 * while sprites and overlays keep their sRGB colours as they come.
 */
#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {

// Colours arrive as sRGB. Lighting happens in linear light, by the sRGB curve itself: textures
// are decoded by the sampler (they are uploaded as sRGB), vertex colours per vertex and uniform
// colours once on the CPU; only the encoding for the framebuffer is paid per pixel. Between the
// two a soft shoulder keeps bright sums from clipping: what a surface shows when lit at 1 is its
// own colour, highlights and the sun's glow roll off toward white without reaching it.
#define SKIRMISH_COLOUR_FUNCTIONS                                                              \
  "vec3 ToLinear(vec3 c) {\n"                                                                  \
  "  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));\n"    \
  "}\n"                                                                                        \
  "vec3 ToSrgb(vec3 c) {\n"                                                                    \
  "  // The curve's power 1/2.4 from three square roots (within a quarter of a level of\n"     \
  "  // 255 everywhere): a power costs software GL far more per pixel.\n"                      \
  "  c = clamp(c, 0.0, 1.0);\n"                                                                \
  "  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);\n"                                       \
  "  vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.022541147 * c;\n" \
  "  return mix(c * 12.92, curve, step(vec3(0.0031308), c));\n"                                \
  "}\n"                                                                                        \
  "vec3 ToneMap(vec3 c) {\n"                                                                   \
  "  // Linear up to the knee, then a shoulder that meets 1 with the same slope.\n"            \
  "  const float knee = 0.8;\n"                                                                \
  "  vec3 over = max(c - knee, vec3(0.0));\n"                                                  \
  "  return min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));\n"                        \
  "}\n"

// Lighting that is constant over a flat face (hemispheric ambient, the sun's diffuse term, the
// rim) is worked out per vertex, which is exact for the flat-shaded low-poly faces the game is
// made of and leaves each pixel a texture sample, the shadow test and a few multiplies. So is
// the shadow-map coordinate (affine in position, so interpolating it is exact) and the
// world-space texture coordinate (one projection per flat face).
const std::string_view kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;
#if SKINNED
layout(location = 8) in float aBone;
uniform mat4 uBones[MAX_BONES];      // local-to-world of each bone
#endif

uniform mat4 uWorldToClip;
uniform vec3 uEye;
uniform bool uLit;
uniform bool uDoubleSided;
uniform bool uWorldMapping;
uniform float uTextureScale;         // metres per repeat
uniform vec3 uSunDirection;          // the way the light travels
uniform mediump vec3 uSunColour;     // linear
uniform mediump vec3 uAmbientSky;    // linear
uniform mediump vec3 uAmbientGround;
uniform mat4 uWorldToShadow;
uniform float uShadowTexel;          // metres per shadow-map texel

uniform mediump vec4 uBaseColour;    // linear, alpha

// Only what the variant uses: every value passed costs interpolation at every pixel.
out vec3 vWorldPosition;
#if TEXTURED
out vec2 vUv;
#endif
out mediump vec4 vTint;              // linear base colour times vertex colour, alpha
out mediump vec3 vLight;             // linear light that no shadow takes away
#if SHADOW_TAPS > 0
out mediump float vSun;              // how squarely the sun shines on it, before shadowing
out vec3 vShadowCoord;               // [0, 1] in the shadow map, depth in z
#endif
#if POINT_LIGHTS > 0 || SPECULAR
out vec3 vNormal;
#endif

)" SKIRMISH_COLOUR_FUNCTIONS R"(

void main() {
#if SKINNED
  // A rigid part rides its bone; the instance is the identity.
  mat4 model = uBones[int(aBone)];
#else
  mat4 model = aModel;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix is the matrix divided by the
  // squared scale along each column: exact for every placement without shear.
  vec3 squaredScale = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                           dot(model[2].xyz, model[2].xyz));
  vec3 normal = normalize(mat3(model) * (aNormal / squaredScale));
  vWorldPosition = world.xyz;
#if POINT_LIGHTS > 0 || SPECULAR
  vNormal = normal;
#endif
  vTint = uBaseColour * vec4(ToLinear(aColour.rgb), aColour.a);

#if TEXTURED
  if (uWorldMapping) {
    // Project from the axis the surface faces most squarely, image up along world up.
    vec3 facing = abs(normal);
    vec3 p = world.xyz / uTextureScale;
    vUv = facing.y >= max(facing.x, facing.z) ? p.xz
          : facing.x >= facing.z              ? vec2(p.z, -p.y)
                                              : vec2(p.x, -p.y);
  } else {
    vUv = aUv;
  }
#endif

  vec3 ambient = vec3(0.0);
  float sun = 0.0;
  float sunFacing = dot(normal, -uSunDirection);
  if (uLit) {
    vec3 toEye = normalize(uEye - world.xyz);
    // Hemispheric ambient with a touch of rim light on the edges that turn away.
    float edge = 1.0 - abs(dot(normal, toEye));
    edge *= edge;
    ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5) * (1.0 + edge * edge * 0.35);
    // Two-sided surfaces are lit on whichever side faces the sun.
    sun = max(uDoubleSided ? abs(sunFacing) : sunFacing, 0.0);
  }
#if SHADOW_TAPS > 0
  vLight = ambient;
  vSun = sun;
  // Sampling a little off the surface, more where the light grazes it, keeps a surface from
  // shadowing itself.
  vec3 offset = normal * uShadowTexel * (1.0 + 2.0 * (1.0 - clamp(abs(sunFacing), 0.0, 1.0)));
  vShadowCoord = (uWorldToShadow * vec4(world.xyz + offset, 1.0)).xyz * 0.5 + 0.5;
#else
  vLight = ambient + uSunColour * sun;
#endif
  gl_Position = uWorldToClip * world;
}
)";

// Shadow dims only the sun's share; ambient and point lights are added untouched. A point light
// falls off as the square of what is left of its range: at 5 m of 10 it gives a quarter. ToneMap
// leaves values up to 0.8 alone and turns 1.0 into 0.8 + 0.2 / 2 = 0.9. Unlit surfaces skip
// exposure and tone mapping. Fog is mixed in after tone mapping, so full fog shows exactly
// uFogColour: with a start of 50 and an end of 150, uFog.y is 0.01 and distance 100 is half
// fogged.
const std::string_view kSceneFragmentShader = R"(
precision highp float;
precision mediump sampler2DShadow;

in vec3 vWorldPosition;
#if TEXTURED
in vec2 vUv;
#endif
in mediump vec4 vTint;
in mediump vec3 vLight;
#if SHADOW_TAPS > 0
in mediump float vSun;
in vec3 vShadowCoord;
#endif
#if POINT_LIGHTS > 0 || SPECULAR
in vec3 vNormal;
#endif

uniform vec3 uEye;
uniform mediump vec3 uEmissive;      // linear
uniform mediump vec3 uSunColour;     // linear
uniform vec3 uSunDirection;
uniform bool uLit;
uniform mediump sampler2D uTexture;  // sRGB, decoded by the sampler
uniform float uExposure;
#if SPECULAR
uniform vec2 uSpecular;              // strength, exponent
#endif

#if POINT_LIGHTS > 0
uniform vec3 uPointPosition[POINT_LIGHTS];
uniform mediump vec3 uPointColour[POINT_LIGHTS];
uniform float uPointRange[POINT_LIGHTS];
#endif

uniform vec2 uShadowFade;            // eye distance to fade: scale, offset
uniform vec2 uShadowMapTexel;        // the filter's tap spacing in the map: x, y
uniform sampler2DShadow uShadowMap;

uniform vec4 uFog;                   // start, 1 / (end - start), enabled, unused
uniform mediump vec3 uFogColour;     // linear

out vec4 fragColour;

)" SKIRMISH_COLOUR_FUNCTIONS R"(

#if SHADOW_TAPS > 0
float Shadow(float eyeDistance) {
  // The map's square holds every surface within the shadowed distance that takes shadows (the
  // others use a variant without them), and the fade below is complete at that distance, so
  // no lookup needs a range check.
  vec3 coord = vShadowCoord;
  float lit;
#if SHADOW_TAPS == 4
  // Four bilinear compares a tap spacing apart: a tent filter over a few texels, so edges
  // blur into a penumbra instead of showing the map's texel steps.
  lit = texture(uShadowMap, vec3(coord.xy + vec2(-0.5, -0.5) * uShadowMapTexel, coord.z));
  lit += texture(uShadowMap, vec3(coord.xy + vec2(0.5, -0.5) * uShadowMapTexel, coord.z));
  lit += texture(uShadowMap, vec3(coord.xy + vec2(-0.5, 0.5) * uShadowMapTexel, coord.z));
  lit += texture(uShadowMap, vec3(coord.xy + vec2(0.5, 0.5) * uShadowMapTexel, coord.z));
  lit *= 0.25;
#else
  // One bilinear compare: a 2 x 2 texel filter.
  lit = texture(uShadowMap, coord);
#endif
  // Fade out toward the edge of the shadowed distance instead of ending in a line.
  return max(lit, clamp(eyeDistance * uShadowFade.x + uShadowFade.y, 0.0, 1.0));
}
#endif

void main() {
#if TEXTURED
  // A little blurrier than the mip level the footprint asks for: fine regular patterns (brick
  // courses, plank gaps) would shimmer into moire at a distance otherwise.
  mediump vec4 sampled = texture(uTexture, vUv, 0.6);
  vec3 albedo = vTint.rgb * sampled.rgb;
  float alpha = vTint.a * sampled.a;
#else
  vec3 albedo = vTint.rgb;
  float alpha = vTint.a;
#endif
  float eyeDistance = distance(vWorldPosition, uEye);
  vec3 colour;
  if (uLit) {
#if SHADOW_TAPS > 0
    float sunlit = Shadow(eyeDistance);
    vec3 light = vLight + uSunColour * (vSun * sunlit);
#else
    float sunlit = 1.0;
    vec3 light = vLight;
#endif
#if POINT_LIGHTS > 0 || SPECULAR
    vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
#endif
#if POINT_LIGHTS > 0
    // A constant count (a variant per count) unrolls: a loop that ends on a uniform costs
    // software GL dearly even when it runs no times.
    for (int i = 0; i < POINT_LIGHTS; ++i) {
      vec3 toLight = uPointPosition[i] - vWorldPosition;
      float distanceToLight = length(toLight);
      float reach = clamp(1.0 - distanceToLight / uPointRange[i], 0.0, 1.0);
      light += uPointColour[i] * reach * reach *
               max(dot(normal, toLight / max(distanceToLight, 1e-4)), 0.0);
    }
#endif
    colour = albedo * light;
#if SPECULAR
    // The sun's highlight (Blinn-Phong, energy-normalised so a tight one is brighter), masked
    // by the texture's alpha where it has one and gone in shadow.
    vec3 toEye = (uEye - vWorldPosition) / max(eyeDistance, 1e-4);
    vec3 halfway = normalize(toEye - uSunDirection);
    float facing = max(dot(normal, halfway), 0.0);
    float highlight = pow(facing, uSpecular.y) * (uSpecular.y + 8.0) * 0.04;
#if TEXTURED
    highlight *= sampled.a;
#endif
    colour += uSunColour * (uSpecular.x * highlight * sunlit *
                            clamp(dot(normal, -uSunDirection) * 4.0, 0.0, 1.0));
#endif
    colour = ToneMap(colour * uExposure + uEmissive);
  } else {
    colour = albedo + uEmissive;
  }
  if (uFog.z > 0.0) {
    colour = mix(colour, uFogColour, clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0));
  }
  fragColour = vec4(ToSrgb(colour), alpha);
}
)";

// Places vertices by the same steps as the scene's vertex shader, with the same attribute
// locations, so one mesh layout serves both. A change to how the scene moves vertices must be made
// here too, or shadows part from their casters. When this fills the shadow map, uWorldToClip has
// to match the scene's uWorldToShadow. The scene looks up xyz * 0.5 + 0.5 without dividing by w,
// so that matrix must keep w at 1, as an orthographic projection does. aBone is a whole number
// stored as a float and must stay below MAX_BONES.
const std::string_view kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
#if SKINNED
layout(location = 8) in float aBone;
uniform mat4 uBones[MAX_BONES];
#endif
uniform mat4 uWorldToClip;
void main() {
#if SKINNED
  gl_Position = uWorldToClip * (uBones[int(aBone)] * vec4(aPosition, 1.0));
#else
  gl_Position = uWorldToClip * (aModel * vec4(aPosition, 1.0));
#endif
}
)";

// The result that matters is the depth the rasteriser writes; with ShadowMapTarget, whose draw
// buffer is GL_NONE, the white goes nowhere. It samples no texture and discards nothing, so a
// surface with transparent texels still casts the shadow of its whole geometry.
const std::string_view kDepthFragmentShader = R"(
precision mediump float;
out vec4 fragColour;
void main() {
  fragColour = vec4(1.0);
}
)";

// The sky's colour by direction: a pale band along the horizon that gives way to the top
// colour higher up (below the horizon the ground colour takes over sooner), and the sun's
// glow, wide and tight, as powers of the cosine toward it (by squaring: t^12 and t^192).
#define SKIRMISH_SKY_FUNCTIONS                                                           \
  "uniform mediump vec3 uTop;      // linear\n"                                          \
  "uniform mediump vec3 uHorizon;\n"                                                     \
  "uniform mediump vec3 uGround;\n"                                                      \
  "uniform vec3 uSunDirection;     // the way the light travels\n"                       \
  "uniform mediump vec3 uSunColour;\n"                                                   \
  "uniform float uSunCos;          // cosine of the disc's angular radius; 1 hides it\n" \
  "vec3 SkyGradient(float height) {\n"                                                   \
  "  float above = 1.0 - max(height, 0.0);\n"                                            \
  "  above *= above;\n"                                                                  \
  "  float below = 1.0 + min(height, 0.0);\n"                                            \
  "  below *= below;\n"                                                                  \
  "  below *= below * below;\n"                                                          \
  "  return height >= 0.0 ? mix(uHorizon, uTop, 1.0 - above * above)\n"                  \
  "                       : mix(uHorizon, uGround, 1.0 - below);\n"                      \
  "}\n"                                                                                  \
  "vec2 SunGlow(float towardSun) {\n"                                                    \
  "  float wide = towardSun * towardSun;\n"                                              \
  "  wide *= wide;\n"                                                                    \
  "  wide *= wide * wide;\n"                                                             \
  "  float tight = wide * wide;\n"                                                       \
  "  tight *= tight;\n"                                                                  \
  "  tight *= tight;\n"                                                                  \
  "  tight *= tight;\n"                                                                  \
  "  return vec2(wide * 0.12, tight * 0.5);\n"                                           \
  "}\n"

// The sky is a dome of directions around the camera, coloured per vertex: the gradient and
// the wide glow change slowly enough across a cell that the eye cannot tell, and each pixel
// costs no more than a copy.
const std::string_view kSkyDomeVertexShader = R"(
layout(location = 0) in vec3 aPosition;  // a direction: the dome is the unit sphere
uniform mat4 uDirectionToClip;           // the camera's turn and projection, no position
out mediump vec3 vColour;

)" SKIRMISH_COLOUR_FUNCTIONS SKIRMISH_SKY_FUNCTIONS R"(

void main() {
  vec3 colour = SkyGradient(aPosition.y);
  if (uSunCos < 1.0) {
    colour += uSunColour * SunGlow(max(dot(aPosition, -uSunDirection), 0.0)).x;
  }
  vColour = ToSrgb(ToneMap(colour));
  // On the far plane, so it shows only where nothing was drawn.
  gl_Position = (uDirectionToClip * vec4(aPosition, 1.0)).xyww;
}
)";

// The vertex stage has already tone mapped and encoded the colour, so encoding it again here would
// wash the sky out. The dome carries the gradient and the wide glow but neither the sun's disc nor
// the tight glow, which are too small to survive interpolation between vertices. Its vertices have
// z equal to w, which is depth 1: against a buffer cleared to 1 the depth test has to accept equal
// values, as GL_LEQUAL does, or the sky vanishes.
const std::string_view kSkyDomeFragmentShader = R"(
precision mediump float;
in vec3 vColour;
out vec4 fragColour;
void main() {
  fragColour = vec4(vColour, 1.0);
}
)";

// Needs no vertex attributes, just a draw of three vertices: gl_VertexID 0, 1 and 2 give the
// corners (-1, -1), (3, -1) and (-1, 3), whose long edge passes through (1, 1), so the whole
// screen is inside. The matrix has to undo the projection and the camera's turn but leave out its
// position, or the result would be a point in the world instead of a direction. vDirection is
// passed on with its w, and the fragment stage divides at each pixel.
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

// Works out the full sky per pixel, including the disc and tight glow that the dome leaves out. At
// height 0.1 the gradient is 1 - 0.9^4 = 0.34 of the way to the top colour; at -0.1 it is 1 -
// 0.9^6 = 0.47 of the way to the ground. The test for towardSun > 0 is needed because SunGlow uses
// even powers, which would put a second glow opposite the sun. The disc's edge is softened over a
// narrow band of cosines around uSunCos. At its centre the sun adds 4 + 0.12 + 0.5 = 4.62 times
// its colour, which ToneMap brings below 1.
const std::string_view kSkyFragmentShader = R"(
precision highp float;
in vec4 vDirection;
out vec4 fragColour;

)" SKIRMISH_COLOUR_FUNCTIONS SKIRMISH_SKY_FUNCTIONS R"(

void main() {
  vec3 direction = normalize(vDirection.xyz / vDirection.w);
  vec3 colour = SkyGradient(direction.y);
  float towardSun = dot(direction, -uSunDirection);
  if (uSunCos < 1.0 && towardSun > 0.0) {
    float disc = smoothstep(uSunCos - 0.00004, uSunCos + 0.00004, towardSun);
    vec2 glow = SunGlow(towardSun);
    colour += uSunColour * (disc * 4.0 + glow.x + glow.y);
  }
  fragColour = vec4(ToSrgb(ToneMap(colour)), 1.0);
}
)";

// There is no model matrix: the corners must arrive in world space, already turned and sized by
// whoever fills the buffer. The colour is not decoded to linear, so sprites tint and blend in sRGB
// values and take no lighting, fog or tone mapping.
const std::string_view kSpriteVertexShader = R"(
layout(location = 0) in vec3 aPosition;  // the corner, already placed
layout(location = 2) in vec2 aUv;        // in the sprite sheet
layout(location = 3) in vec4 aColour;    // sRGB, alpha
uniform mat4 uWorldToClip;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)";

const std::string_view kSpriteFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uSheet;  // white shapes with alpha
uniform bool uAdditive;
out vec4 fragColour;
void main() {
  vec4 shape = texture(uSheet, vUv);
  float alpha = vColour.a * shape.a;
  vec3 colour = vColour.rgb * shape.rgb;
  // Additive sprites are blended ONE, ONE: premultiply here.
  fragColour = uAdditive ? vec4(colour * alpha, 1.0) : vec4(colour, alpha);
}
)";

// Shared by OverlayPass and ScreenQuadPass, so its inputs and the names vUv and vColour must suit
// both of their fragment shaders. Pixels count downward while clip space counts upward, hence the
// flipped y: on a 1280 x 720 screen, pixel (320, 180) lands at (-0.5, 0.5). uScreenSize is the
// size the vertices were laid out for and must not be zero; if the viewport differs from it, the
// picture stretches to fit. The fixed depth of 0 does not matter, because both passes turn depth
// testing off.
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

// Takes only coverage from the atlas and the colour from the vertex, so the same glyph serves for
// the text and its black shadow. Alpha is left straight, not multiplied into the colour, which is
// what OverlayPass's blend function expects.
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
