#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FramePlan.h"
#include "engine/render/SkyDome.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/QuadBuffer.h"

namespace engine::render_internal {

// The sky behind the opaque scene: a dome coloured per vertex, drawn first over the whole view
// with no depth test (a software rasteriser fills it for less than it spends testing depth
// behind the scene), then, after the opaque scene, the sun's disc and close glow per pixel,
// only where the sky still shows in the rectangle of the screen they can reach.
class SkyPass {
 public:
  static Result<bool> Build(SkyPass& pass);

  SkyPass();
  ~SkyPass();
  void DrawDome(const FramePlan& plan, RenderStats& stats);
  void DrawSun(const FramePlan& plan, RenderStats& stats);

 private:
  struct Vertex {
    float direction[3];
  };
  void SetSkyUniforms(GlProgram& program, const FramePlan& plan) const;

  GlProgram dome_;
  GlProgram sun_;
  QuadBuffer domeQuads_;
  size_t domeQuadCount_ = 0;
  GLuint emptyVertexArray_ = 0;  // the sun's screen triangle needs no attributes, GL an array
};

}  // namespace engine::render_internal
