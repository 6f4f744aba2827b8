/*
 * Stretches a scene texture over the current viewport in one draw call. Construction makes only
 * the vertex array; Build must then succeed before Draw, since it supplies the shader program.
 * Both, and destruction, need a current GL context.
 */
#include "engine/render/internal/UpscalePass.h"

#include <string_view>

namespace engine::render_internal {
namespace {

// Texture coordinates run 0 to 1 over the screen, so each window pixel's centre samples the
// scene where glBlitFramebuffer's linear filter would.
constexpr std::string_view kUpscaleVertexShader = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kUpscaleFragmentShader = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
void main() {
  fragColour = texture(uScene, vUv);
}
)";

}  // namespace

UpscalePass::UpscalePass() {
  glGenVertexArrays(1, &emptyVertexArray_);
}

UpscalePass::~UpscalePass() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

Result<bool> UpscalePass::Build(UpscalePass& pass) {
  Result<GlProgram> program =
      GlProgram::Build("upscale", kUpscaleVertexShader, kUpscaleFragmentShader);
  if (!program) {
    return Result<bool>::Failure(program.Error());
  }
  // Reached only on success, so a failed build leaves the pass's program as it was.
  pass.program_ = std::move(program.Value());
  return true;
}

void UpscalePass::Draw(GLuint sceneTexture) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glUniform1i(program_.Uniform("uScene"), 0);
  glBindVertexArray(emptyVertexArray_);
  // Vertex IDs 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and
  // (-1,3); clipping trims the overhang.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth test and culling end up on whatever they were before; blending stays off.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::render_internal
