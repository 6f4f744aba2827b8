/*
 * Turns lines of text into textured quads and draws them with one blended draw call. Build has to
 * succeed before Draw, since it supplies the program and the font atlas. Draw then walks each
 * string with a pen, AddGlyph appends four vertices per quad to vertices_, and the buffer uploads
 * and draws the lot. vertices_ is cleared at the start of each Draw, so nothing carries over
 * between frames.
 */
#include "engine/render/internal/OverlayPass.h"

#include <cmath>
#include <cstddef>

#include "engine/math/MathUtil.h"
#include "engine/render/internal/GpuTextureCache.h"
#include "engine/render/internal/PixelFont.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render_internal {

OverlayPass::OverlayPass()
    : quads_(sizeof(Vertex),
             {{kAttributePosition, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, pixel)},
              {kAttributeUv, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
              {kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, colour)}}) {}

// Zero is ignored by glDeleteTextures, so a pass whose Build failed or never ran can still be
// destroyed.
OverlayPass::~OverlayPass() {
  glDeleteTextures(1, &font_);
}

Result<bool> OverlayPass::Build(OverlayPass& pass) {
  Result<GlProgram> program =
      GlProgram::Build("overlay", kOverlayVertexShader, kOverlayFragmentShader);
  if (!program) {
    return Result<bool>::Failure(program.Error());
  }
  pass.program_ = std::move(program.Value());
  pass.font_ = GpuTextureCache::Upload(PixelFont::MakeAtlas());
  return true;
}

// Takes the glyph's 5 x 7 part of its 6 x 9 cell: cell 33 starts at u0 = 198 / 576 and ends 5 /
// 576 later, with v1 = 7 / 9. The corners run top-left, bottom-left, bottom-right, top-right,
// because QuadBuffer's indices expect them in order round the quad.
void OverlayPass::AddGlyph(int cell, Vector2 topLeft, int scale, const uint8_t colour[4]) {
  constexpr float kAtlasWidth = PixelFont::kAdvance * PixelFont::kCodeCount;
  const float u0 = static_cast<float>(cell * PixelFont::kAdvance) / kAtlasWidth;
  const float u1 = u0 + static_cast<float>(PixelFont::kGlyphWidth) / kAtlasWidth;
  const float v1 = static_cast<float>(PixelFont::kGlyphHeight) / PixelFont::kLineHeight;
  const Vector2 size =
      Vector2(PixelFont::kGlyphWidth, PixelFont::kGlyphHeight) * static_cast<float>(scale);
  const Vector2 corners[4] = {
      topLeft, {topLeft.x, topLeft.y + size.y}, topLeft + size, {topLeft.x + size.x, topLeft.y}};
  const Vector2 uvs[4] = {{u0, 0}, {u0, v1}, {u1, v1}, {u1, 0}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({{corners[i].x, corners[i].y},
                         {uvs[i].x, uvs[i].y},
                         {colour[0], colour[1], colour[2], colour[3]}});
  }
}

void OverlayPass::Draw(const std::vector<Line>& lines, int screenWidth, int screenHeight,
                       RenderStats& stats) {
  vertices_.clear();
  for (const Line& line : lines) {
    uint8_t colour[4];
    for (int channel = 0; channel < 4; ++channel) {
      colour[channel] = static_cast<uint8_t>(std::lround(Clamp01(line.colour[channel]) * 255.0f));
    }
    // The shadow fades with its text: alpha 255 gives 153.
    const uint8_t shadow[4] = {0, 0, 0, static_cast<uint8_t>(colour[3] * 0.6f)};
    Vector2 pen = line.topLeft;
    const auto scale = static_cast<float>(line.scale);
    for (char character : *line.text) {
      if (character == '\n') {
        pen = Vector2(line.topLeft.x, pen.y + PixelFont::kLineHeight * scale);
        continue;
      }
      if (character != ' ') {
        // A dark copy one font pixel down and right keeps the text readable on bright sky.
        const int cell = PixelFont::CellOf(character);
        // The shadow goes in first; with depth testing off, later quads blend over earlier ones.
        AddGlyph(cell, pen + Vector2(scale), line.scale, shadow);
        AddGlyph(cell, pen, line.scale, colour);
      }
      pen.x += PixelFont::kAdvance * scale;
    }
  }
  if (vertices_.empty()) {
    return;
  }
  const size_t quadCount = vertices_.size() / 4;
  program_.Use();
  glUniform2f(program_.Uniform("uScreenSize"), static_cast<float>(screenWidth),
              static_cast<float>(screenHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_);
  glUniform1i(program_.Uniform("uFont"), 0);
  quads_.Upload(vertices_.data(), quadCount);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  quads_.Draw(0, quadCount);
  // Leaves blending off and depth testing and culling on, whatever they were before.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(quadCount * 2);
}

}  // namespace engine::render_internal
