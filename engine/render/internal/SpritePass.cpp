/*
 * Builds a world-space quad for every sprite on the CPU each frame, uploads them all at once, then
 * draws them in ranges, one per batch. Quads keep the order of the plan's sprites, so a batch's
 * first sprite and count serve directly as quad indices. Build must have succeeded before Draw.
 */
#include "engine/render/internal/SpritePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/math/MathUtil.h"
#include "engine/render/internal/GpuTextureCache.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/SpriteSheet.h"

namespace engine::render_internal {

SpritePass::SpritePass()
    : quads_(sizeof(Vertex),
             {{kAttributePosition, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
              {kAttributeUv, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
              {kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour)}}) {}

// GL ignores texture name 0, so a pass that was never built can be destroyed too.
SpritePass::~SpritePass() {
  glDeleteTextures(1, &sheet_);
}

Result<bool> SpritePass::Build(SpritePass& pass) {
  Result<GlProgram> program =
      GlProgram::Build("sprite", kSpriteVertexShader, kSpriteFragmentShader);
  if (!program) {
    return Result<bool>::Failure(program.Error());
  }
  pass.program_ = std::move(program.Value());
  // The shapes are masks, not colours: read as stored.
  pass.sheet_ = GpuTextureCache::Upload(MakeSpriteSheet());
  return true;
}

void SpritePass::AddQuad(const FramePlan::Sprite& sprite, const Vector3 (&corners)[4]) {
  uint8_t colour[4];
  for (int channel = 0; channel < 4; ++channel) {
    // Clamped first, as a value outside 0 to 1 would wrap round in a byte. 0.5 becomes 128.
    colour[channel] = static_cast<uint8_t>(std::lround(Clamp01(sprite.colour[channel]) * 255.0f));
  }
  const Vector4 cell = SpriteCell(sprite.shape);
  // v runs down the sheet, so the bottom corners take the larger v, cell.w. Shape 5 has the cell
  // (0.25, 0.5, 0.5, 1), and its bottom left corner gets (0.25, 1).
  const float uvs[4][2] = {{cell.x, cell.w}, {cell.x, cell.y}, {cell.z, cell.y}, {cell.z, cell.w}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z},
                         {uvs[i][0], uvs[i][1]},
                         {colour[0], colour[1], colour[2], colour[3]}});
  }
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
  for (const FramePlan::Sprite& sprite : plan.sprites) {
    const float half = sprite.size * 0.5f;
    // Its two axes across: x to the image's right, y to its top.
    Vector3 x = right, y = up;
    Vector3 centre = sprite.position;
    float halfLength = half;
    const float trail = glm::length(sprite.trail);
    if (sprite.facing != Vector3(0.0f)) {
      // Crossing with an axis nearly parallel to facing would give almost no length to normalise,
      // so steep facings use the other axis. Facing must be of unit length, since y is not
      // normalised.
      const Vector3 across = std::abs(sprite.facing.y) < 0.9f ? kVectorUp : kVectorRight;
      x = glm::normalize(glm::cross(across, sprite.facing));
      y = glm::cross(sprite.facing, x);
    } else if (trail > 1e-4f) {
      // A streak: along the trail, as wide as the sprite, across it as the eye sees it.
      const Vector3 along = sprite.trail / trail;
      // At right angles to both the trail and the line to the eye. Seen end on, this shrinks to
      // nothing, and the sprite keeps the camera's axes instead.
      const Vector3 side = glm::cross(along, plan.eye - sprite.position);
      const float sideLength = glm::length(side);
      if (sideLength > 1e-6f) {
        x = side / sideLength;
        // The image's top lies at the sprite's own end of the streak. With size 2 and a trail of
        // 6, the centre moves 3 along and halfLength is 4, covering -1 to 7 from the position.
        y = -along;
        centre = sprite.position + sprite.trail * 0.5f;
        halfLength = half + trail * 0.5f;
      }
    }
    // Sprites with a trail and no facing are not turned. For the rest, turnedX waits until y is
    // done, because y needs the old x; at 90 degrees x becomes y and y becomes -x.
    if (sprite.facing != Vector3(0.0f) || trail <= 1e-4f) {
      const float angle = sprite.rotation * kDeg2Rad;
      const Vector3 turnedX = x * std::cos(angle) + y * std::sin(angle);
      y = y * std::cos(angle) - x * std::sin(angle);
      x = turnedX;
    }
    // Bottom left, top left, top right, bottom right: the order in which AddQuad pairs them with
    // its uvs.
    const Vector3 corners[4] = {
        centre - x * half - y * halfLength, centre - x * half + y * halfLength,
        centre + x * half + y * halfLength, centre + x * half - y * halfLength};
    AddQuad(sprite, corners);
  }

  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uWorldToClip"), 1, GL_FALSE,
                     glm::value_ptr(plan.worldToClip));
  glUniform1i(program_.Uniform("uSheet"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sheet_);
  quads_.Upload(vertices_.data(), plan.sprites.size());
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const FramePlan::SpriteBatch& batch : plan.spriteBatches) {
    glUniform1i(program_.Uniform("uAdditive"), batch.additive ? 1 : 0);
    // Additive batches add the shader's output whole, with alpha left out of the blend factors;
    // the others mix by alpha, so their order matters.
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
