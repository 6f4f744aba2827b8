#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FramePlan.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/QuadBuffer.h"

namespace engine::render_internal {

// Draws a plan's particle and billboard sprites as camera-facing quads, one call per batch,
// over the scene without writing depth.
class SpritePass {
 public:
  static Result<bool> Build(SpritePass& pass);

  SpritePass();
  void Draw(const FramePlan& plan, RenderStats& stats);

 private:
  struct Vertex {
    float position[3];
    float corner[2];
    uint8_t colour[4];
  };

  GlProgram program_;
  QuadBuffer quads_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::render_internal
