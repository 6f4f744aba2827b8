#pragma once

#include <string_view>

namespace engine::render_internal {

// GLSL ES 3.00 sources (without the version line, which GlProgram adds).

// Lit and unlit surfaces, instanced. Defines: SHADOW_TAPS (0, 1 or 4), SPECULAR (0 or 1: the
// sun's highlight, uSpecular), POINT_LIGHTS (0 to
// kMaxPointLights), TEXTURED (0 or 1: untextured surfaces skip the sample), and SKINNED (0 or
// 1) with MAX_BONES (kMaxMeshBones): each vertex placed by its bone's matrix in uBones.
extern const std::string_view kSceneVertexShader;
extern const std::string_view kSceneFragmentShader;
// Depth only, for the shadow map. Defines: SKINNED and MAX_BONES, as above.
extern const std::string_view kDepthVertexShader;
extern const std::string_view kDepthFragmentShader;
// The sky gradient and the sun's wide glow behind everything, per vertex of a dome.
extern const std::string_view kSkyDomeVertexShader;
extern const std::string_view kSkyDomeFragmentShader;
// The same per pixel with the sun's disc and tight glow, on a triangle over the screen that is
// scissored to the sun.
extern const std::string_view kSkyVertexShader;
extern const std::string_view kSkyFragmentShader;
// Sprites of the sprite sheet, tinted by their colour.
extern const std::string_view kSpriteVertexShader;
extern const std::string_view kSpriteFragmentShader;
// Screen-space text from the pixel font.
// Screen-space quads in pixels from the top-left corner; the overlay text and the UI share it.
extern const std::string_view kOverlayVertexShader;
extern const std::string_view kOverlayFragmentShader;

// Vertex attribute locations shared by the programs and the mesh buffers.
inline constexpr unsigned kAttributePosition = 0;
inline constexpr unsigned kAttributeNormal = 1;
inline constexpr unsigned kAttributeUv = 2;
inline constexpr unsigned kAttributeColour = 3;
inline constexpr unsigned kAttributeModel = 4;  // four columns: 4 to 7
inline constexpr unsigned kAttributeBone = 8;

}  // namespace engine::render_internal
