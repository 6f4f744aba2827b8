#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FramePlan.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/QuadBuffer.h"

namespace engine::render_internal {

// Draws a plan's particle, billboard and decal sprites as quads of the sprite sheet (facing the
// camera, streaked along their trail or lying on their surface), one call per batch, over the
// scene without writing depth.
class SpritePass {
 public:
  static Result<bool> Build(SpritePass& pass);

  SpritePass();
  ~SpritePass();
  void Draw(const FramePlan& plan, RenderStats& stats);

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    uint8_t colour[4];
  };

  void AddQuad(const FramePlan::Sprite& sprite, const Vector3 (&corners)[4]);

  GlProgram program_;
  GLuint sheet_ = 0;
  QuadBuffer quads_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::render_internal
