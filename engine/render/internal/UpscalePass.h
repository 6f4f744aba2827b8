#pragma once

#include "engine/core/Result.h"
#include "engine/render/internal/GlProgram.h"

namespace engine::render_internal {

// The scene, drawn at a reduced render scale, stretched over the window with bilinear
// filtering by one triangle that covers the screen, from the scene target's copy. It gives the
// pixels glBlitFramebuffer's linear filter gives; on llvmpipe a Low gameplay frame took about
// 15 % less time and CPU this way than with the blit, in interleaved trials.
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
