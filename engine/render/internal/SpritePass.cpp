#include "engine/render/internal/SpritePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/math/MathUtil.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {

SpritePass::SpritePass()
    : quads_(sizeof(Vertex),
             {{kAttributePosition, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
              {kAttributeUv, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, corner)},
              {kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour)}}) {}

Result<bool> SpritePass::Build(SpritePass& pass) {
  Result<GlProgram> program =
      GlProgram::Build("sprite", kSpriteVertexShader, kSpriteFragmentShader);
  if (!program) {
    return Result<bool>::Failure(program.Error());
  }
  pass.program_ = std::move(program.Value());
  return true;
}

void SpritePass::Draw(const FramePlan& plan, RenderStats& stats) {
  if (plan.spriteBatches.empty()) {
    return;
  }
  // The camera's right and up in world space are the first two rows of its view matrix.
  const Matrix4 rows = glm::transpose(plan.worldToCamera);
  const Vector3 right(rows[0]), up(rows[1]);
  vertices_.clear();
  vertices_.reserve(plan.sprites.size() * 4);
  constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const FramePlan::Sprite& sprite : plan.sprites) {
    const float angle = sprite.rotation * kDeg2Rad;
    const float cosine = std::cos(angle) * sprite.size * 0.5f;
    const float sine = std::sin(angle) * sprite.size * 0.5f;
    uint8_t colour[4];
    for (int channel = 0; channel < 4; ++channel) {
      colour[channel] = static_cast<uint8_t>(std::lround(Clamp01(sprite.colour[channel]) * 255.0f));
    }
    for (const auto& corner : kCorners) {
      const Vector3 position = sprite.position + right * (corner[0] * cosine - corner[1] * sine) +
                               up * (corner[0] * sine + corner[1] * cosine);
      vertices_.push_back({{position.x, position.y, position.z},
                           {corner[0], corner[1]},
                           {colour[0], colour[1], colour[2], colour[3]}});
    }
  }

  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uWorldToClip"), 1, GL_FALSE,
                     glm::value_ptr(plan.worldToClip));
  quads_.Upload(vertices_.data(), plan.sprites.size());
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const FramePlan::SpriteBatch& batch : plan.spriteBatches) {
    glUniform1i(program_.Uniform("uAdditive"), batch.additive ? 1 : 0);
    if (batch.additive) {
      glBlendFunc(GL_ONE, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    quads_.Draw(batch.firstSprite, batch.spriteCount);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.spriteCount * 2);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::render_internal
