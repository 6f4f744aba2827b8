/*
 * Draws the sky in two steps that share one set of colour and sun uniforms: the dome's quads, then
 * a single triangle clipped to the sun's reach. Build has to succeed before either draw, and all
 * of it needs a current GL context. Each draw puts back fixed GL state rather than what it found,
 * so the passes around it must keep to the same defaults: depth test and culling on.
 */
#include "engine/render/internal/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/math/MathUtil.h"
#include "engine/render/LinearColour.h"
#include "engine/render/SkyDome.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {

SkyPass::SkyPass() : domeQuads_(sizeof(Vertex), {{kAttributePosition, 3, GL_FLOAT, GL_FALSE, 0}}) {
  glGenVertexArrays(1, &emptyVertexArray_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Each program moves into the pass as soon as it builds, so a failure on the second leaves the
// first in place; the caller gets that program's error.
Result<bool> SkyPass::Build(SkyPass& pass) {
  for (auto [target, name, vertex, fragment] :
       {std::tuple{&pass.dome_, "sky dome", kSkyDomeVertexShader, kSkyDomeFragmentShader},
        std::tuple{&pass.sun_, "sky", kSkyVertexShader, kSkyFragmentShader}}) {
    Result<GlProgram> program = GlProgram::Build(name, vertex, fragment);
    if (!program) {
      return Result<bool>::Failure(program.Error());
    }
    *target = std::move(program.Value());
  }
  // The corners are uploaded as raw Vertex data, so both types must have the same size. Four
  // corners in a row make one quad.
  static_assert(sizeof(Vertex) == sizeof(Vector3));
  const std::vector<Vector3> corners = SkyDomeQuads();
  pass.domeQuadCount_ = corners.size() / 4;
  pass.domeQuads_.Upload(corners.data(), pass.domeQuadCount_);
  glBindVertexArray(0);
  return true;
}

void SkyPass::SetSkyUniforms(GlProgram& program, const FramePlan& plan) const {
  const SkySettings& settings = plan.settings.sky;
  const Vector3 top = ToLinear(settings.top), horizon = ToLinear(settings.horizon),
                ground = ToLinear(settings.ground);
  glUniform3fv(program.Uniform("uTop"), 1, glm::value_ptr(top));
  glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(program.Uniform("uGround"), 1, glm::value_ptr(ground));
  glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(plan.sun.direction));
  glUniform3fv(program.Uniform("uSunColour"), 1, glm::value_ptr(plan.sun.colour));
  // A cosine of 1 means an angle of zero, used when there is no sun or no disc. A setting of 0.5
  // degrees gives about 0.99996.
  const bool disc = plan.hasSun && settings.sunDiscDegrees > 0.0f;
  glUniform1f(program.Uniform("uSunCos"),
              disc ? std::cos(settings.sunDiscDegrees * kDeg2Rad) : 1.0f);
}

void SkyPass::DrawDome(const FramePlan& plan, RenderStats& stats) {
  // Under everything drawn after it, so it needs no depth and leaves none.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  dome_.Use();
  glUniformMatrix4fv(dome_.Uniform("uDirectionToClip"), 1, GL_FALSE,
                     glm::value_ptr(SkyDirectionToClip(plan)));
  SetSkyUniforms(dome_, plan);
  domeQuads_.Bind();
  domeQuads_.Draw(0, domeQuadCount_);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(domeQuadCount_ * 2);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void SkyPass::DrawSun(const FramePlan& plan, RenderStats& stats) {
  // Leaving here, before any state changes, means there is nothing to put back.
  const PixelRect bounds = SunGlowBounds(plan);
  if (bounds.empty()) {
    return;
  }
  // Only where nothing was drawn: the sun lies on the far plane.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sun_.Use();
  // The inverse of the dome's own matrix, so that both draws agree on where a direction falls on
  // the screen.
  glUniformMatrix4fv(sun_.Uniform("uClipToWorldDirection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(SkyDirectionToClip(plan))));
  SetSkyUniforms(sun_, plan);
  glEnable(GL_SCISSOR_TEST);
  glScissor(bounds.x, bounds.y, bounds.width, bounds.height);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Left on, the scissor would clip later draws and clears too.
  glDisable(GL_SCISSOR_TEST);
  ++stats.drawCalls;
  ++stats.triangles;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::render_internal
