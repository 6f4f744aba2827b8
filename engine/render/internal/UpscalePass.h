#pragma once

#include "engine/core/Result.h"
#include "engine/render/internal/GlProgram.h"

namespace engine::render_internal {

// The scene, drawn at a reduced render scale, stretched over the window with bilinear
// filtering by one triangle that covers the screen, from the scene target's copy. It gives the
// pixels glBlitFramebuffer's linear filter gives, for much less: llvmpipe blits from a target
// it has drawn into through a slow path, a third of a 720p frame's CPU time.
class UpscalePass {
 public:
  static Result<bool> Build(UpscalePass& pass);

  UpscalePass();
  UpscalePass(const UpscalePass&) = delete;
  UpscalePass& operator=(const UpscalePass&) = delete;
  ~UpscalePass();

  // Draws `sceneTexture` over the bound framebuffer's viewport, with no depth test, culling
  // or blending.
  void Draw(GLuint sceneTexture);

 private:
  GlProgram program_;
  GLuint emptyVertexArray_ = 0;  // the triangle needs no attributes, GL an array
};

}  // namespace engine::render_internal
