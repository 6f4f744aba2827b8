#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/QuadBuffer.h"

namespace engine::render_internal {

// Text in the pixel font over the finished frame, at the window's own resolution, in one call.
class OverlayPass {
 public:
  struct Line {
    const std::string* text;
    Vector2 topLeft;  // pixels from the window's top-left corner
    Vector4 colour;
    int scale;  // window pixels per font pixel
  };

  static Result<bool> Build(OverlayPass& pass);

  OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;
  ~OverlayPass();
  void Draw(const std::vector<Line>& lines, int screenWidth, int screenHeight, RenderStats& stats);

 private:
  struct Vertex {
    float pixel[2];
    float uv[2];
    uint8_t colour[4];
  };

  void AddGlyph(int cell, Vector2 topLeft, int scale, const uint8_t colour[4]);

  GlProgram program_;
  QuadBuffer quads_;
  GLuint font_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::render_internal
