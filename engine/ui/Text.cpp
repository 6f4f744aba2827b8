/*
 * Lays UTF-8 text out into placed glyphs and caret positions and emits the glyphs as textured
 * rectangles. LayoutFor does the work and keeps a single result in layout_, shared by Populate,
 * CaretAt and PreferredSize, so a call with another size or scale replaces what the last one left.
 * Positions stay relative to the rectangle's lower-left corner, y up, until drawing or caret
 * lookup adds the origin.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
// An explicit font wins; bold only chooses between the two default faces.
Font* Text::ResolvedFont() const {
  if (font != nullptr) {
    return font.get();
  }
  return bold ? Font::Bold().get() : Font::Regular().get();
}

int Text::HaloPixels(float pixelsPerUnit) const {
  switch (effect.kind) {
    case TextEffect::Kind::None:
      return 0;
    case TextEffect::Kind::Outline:
      // An outline never rounds away: size 2 at 0.2 pixels per unit gives 0 and is raised to 1.
      return std::clamp(static_cast<int>(std::lround(effect.size * pixelsPerUnit)), 1,
                        Font::kMaxHaloPixels);
    case TextEffect::Kind::Shadow:
      break;
  }
  // A shadow is the glyph grown and softened by a pixel, offset.
  return 1;
}

const Text::Layout& Text::LayoutFor(Vector2 rectSize, float pixelsPerUnit) const {
  Font* face = ResolvedFont();
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  const int haloPixels = HaloPixels(pixelsPerUnit);
  Layout& cached = layout_;
  // Every input that shapes the layout has to be compared here and stored in Layout, or a change
  // to it would keep showing the old result. The effect's colour and shadow distance are absent
  // because PopulateEffect reads them directly at draw time.
  if (cached.text == text && cached.fontSize == fontSize && cached.pixelSize == pixelSize &&
      cached.rectSize == rectSize && cached.alignment == alignment && cached.wrap == wrap &&
      cached.bold == bold && cached.overflow == verticalOverflow &&
      cached.lineSpacing == lineSpacing && cached.font == face && cached.haloPixels == haloPixels) {
    return cached;
  }
  cached =
      Layout{text,        fontSize, pixelSize,  rectSize, alignment, wrap, bold, verticalOverflow,
             lineSpacing, face,     haloPixels, {},       {},        0.0f, 0.0f, Vector2(0.0f)};
  const std::u32string codepoints = DecodeUtf8(text);
  // Sized before the font check, so that even empty text or a missing font leaves CaretAt one
  // element to index.
  cached.carets.assign(codepoints.size() + 1, Vector2(0.0f));
  if (face == nullptr) {
    return cached;
  }
  // Metrics come at the rounded pixel size and are brought back to canvas units, so text is
  // exactly fontSize tall whatever the screen's scale.
  const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
  const Font::Metrics metrics = face->GetMetrics(pixelSize);
  cached.ascent = metrics.ascent * unitsPerPixel;
  cached.lineHeight =
      (metrics.ascent + metrics.descent + metrics.lineGap) * unitsPerPixel * lineSpacing;

  // 1. Break into lines: at newlines, and at the last space before the width runs out.
  struct Line {
    size_t begin;
    size_t end;  // one past the last code point drawn
    float width;
  };
  std::vector<Line> lines;
  std::vector<float> penX(codepoints.size() + 1, 0.0f);
  size_t lineBegin = 0;
  size_t lastSpace = std::u32string::npos;
  float pen = 0.0f;
  // Running one step past the end closes the last line through the same branch as a newline. Text
  // that ends in a newline therefore gets one more, empty line.
  for (size_t index = 0; index <= codepoints.size(); ++index) {
    if (index == codepoints.size() || codepoints[index] == U'\n') {
      penX[index] = pen;
      lines.push_back({lineBegin, index, pen});
      lineBegin = index + 1;
      lastSpace = std::u32string::npos;
      pen = 0.0f;
      continue;
    }
    const float advance = face->GetGlyph(codepoints[index], pixelSize).advance * unitsPerPixel;
    // The test against lineBegin leaves at least one code point on each line, so a rectangle
    // narrower than a glyph still makes progress. A space never starts a break; it may hang over
    // the edge.
    if (wrap && pen + advance > rectSize.x && index > lineBegin && codepoints[index] != U' ') {
      // The space broken at belongs to neither line. For "ab cd" with advances of 10 and a width
      // of 45, the d would reach 50: the first line ends at index 2 with width 20, the c is
      // carried over to 0 and the d follows at 10.
      const size_t breakAt = lastSpace != std::u32string::npos ? lastSpace : index;
      lines.push_back({lineBegin, breakAt, penX[breakAt]});
      lineBegin = lastSpace != std::u32string::npos ? breakAt + 1 : breakAt;
      lastSpace = std::u32string::npos;
      // The carried-over word starts the new line at the left.
      pen = 0.0f;
      for (size_t carried = lineBegin; carried < index; ++carried) {
        penX[carried] = pen;
        pen += face->GetGlyph(codepoints[carried], pixelSize).advance * unitsPerPixel;
      }
    }
    if (codepoints[index] == U' ') {
      lastSpace = index;
    }
    penX[index] = pen;
    pen += advance;
  }

  // 2. Place the block of lines and each line in the rectangle.
  const float blockHeight = cached.lineHeight * static_cast<float>(lines.size());
  // For a rectangle 100 high and a block 40 high, the top of the block comes to 100, 70 or 40 for
  // the three rows.
  const float blockTop = AlignmentRow(alignment) == 0   ? rectSize.y
                         : AlignmentRow(alignment) == 1 ? (rectSize.y + blockHeight) * 0.5f
                                                        : blockHeight;
  float widest = 0.0f;
  for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const Line& line = lines[lineIndex];
    const float baseline =
        blockTop - cached.ascent - cached.lineHeight * static_cast<float>(lineIndex);
    const float lineLeft = AlignmentColumn(alignment) == 0   ? 0.0f
                           : AlignmentColumn(alignment) == 1 ? (rectSize.x - line.width) * 0.5f
                                                             : rectSize.x - line.width;
    widest = std::max(widest, line.width);
    // A line is cut when its bottom falls below the rectangle's lower edge; the 0.01 forgives
    // rounding when the block fits exactly.
    const bool cut = verticalOverflow == Overflow::Truncate &&
                     baseline - (cached.lineHeight - cached.ascent) < -0.01f;
    const size_t caretEnd = std::min(codepoints.size(), line.end);
    // line.end is included so that the caret at the newline or breaking space stands at the end of
    // this line. If a word was split, that index also begins the next line, whose pass overwrites
    // it. Cut lines get their carets too.
    for (size_t index = line.begin; index <= caretEnd; ++index) {
      cached.carets[index] = {lineLeft + penX[index], baseline};
    }
    if (cut) {
      continue;
    }
    for (size_t index = line.begin; index < line.end; ++index) {
      const Font::Glyph& glyph = face->GetGlyph(codepoints[index], pixelSize);
      if (!glyph.visible) {
        continue;
      }
      const float penLeft = lineLeft + penX[index];
      const auto placed = [&](const Font::Glyph& shape) {
        const float top = baseline + shape.top * unitsPerPixel;
        return UiRect{
            penLeft + shape.left * unitsPerPixel, top - shape.atlasPixels.height * unitsPerPixel,
            shape.atlasPixels.width * unitsPerPixel, shape.atlasPixels.height * unitsPerPixel};
      };
      PlacedGlyph& shown =
          cached.glyphs.emplace_back(PlacedGlyph{placed(glyph), glyph.atlasPixels, {}, {}});
      // Without a visible halo the rectangle keeps its zero width, which PopulateEffect takes as
      // nothing to draw.
      if (haloPixels > 0) {
        const Font::Glyph& halo = face->GetGlyph(codepoints[index], pixelSize, haloPixels);
        if (halo.visible) {
          shown.haloLocal = placed(halo);
          shown.haloPixels = halo.atlasPixels;
        }
      }
    }
  }
  cached.extent = {widest, blockHeight};
  return cached;
}

void Text::Populate(UiMeshBuilder& builder, const UiRect& rect) const {
  if (text.empty()) {
    return;
  }
  const Layout& layout = LayoutFor(rect.size(), builder.pixelsPerUnit());
  if (layout.font == nullptr) {
    return;
  }
  // Every halo first, so that no glyph's edge falls over its neighbour.
  if (layout.haloPixels > 0) {
    PopulateEffect(builder, rect, layout);
  }
  Sprite glyphSprite{layout.font->atlas().sharedTexture(), UiRect{}, Vector4(0.0f)};
  const Vector4 colour = drawnColor();
  for (const PlacedGlyph& glyph : layout.glyphs) {
    glyphSprite.pixels = glyph.atlasPixels;
    UiRect local = glyph.local;
    local.x += rect.x;
    local.y += rect.y;
    builder.AddRect(glyphSprite, local, UiRect{0.0f, 0.0f, 1.0f, 1.0f}, colour);
  }
}

void Text::PopulateEffect(UiMeshBuilder& builder, const UiRect& rect, const Layout& layout) const {
  Sprite haloSprite{layout.font->atlas().sharedTexture(), UiRect{}, Vector4(0.0f)};
  Vector4 colour = effect.color;
  // Scaled by the text's own alpha, so a fading label takes its halo along.
  colour.w *= drawnColor().w;
  const Vector2 offset =
      effect.kind == TextEffect::Kind::Shadow ? Vector2(effect.size, -effect.size) : Vector2(0.0f);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.haloPixels.width <= 0.0f) {
      continue;
    }
    haloSprite.pixels = glyph.haloPixels;
    UiRect local = glyph.haloLocal;
    local.x += rect.x + offset.x;
    local.y += rect.y + offset.y;
    builder.AddRect(haloSprite, local, UiRect{0.0f, 0.0f, 1.0f, 1.0f}, colour);
  }
}

Text::CaretPlace Text::CaretAt(size_t index, const UiRect& rect, float pixelsPerUnit) const {
  const Layout& layout = LayoutFor(rect.size(), pixelsPerUnit);
  const Vector2 caret = layout.carets[std::min(index, layout.carets.size() - 1)];
  // Dividing by lineSpacing gives back the font's natural line height, so the caret doesn't grow
  // with the spacing: a line height of 39 at spacing 1.5 is 26, and an ascent of 20 leaves 6 below
  // the baseline. The floor avoids dividing by zero.
  const float descent = layout.lineHeight / std::max(lineSpacing, 1e-3f) - layout.ascent;
  return CaretPlace{{rect.x + caret.x, rect.y + caret.y - descent},
                    layout.lineHeight / std::max(lineSpacing, 1e-3f)};
}

Vector2 Text::PreferredSize(float width, float pixelsPerUnit) const {
  // The extent doesn't depend on the height passed in, so a huge one does no harm.
  return LayoutFor({width, 1e9f}, pixelsPerUnit).extent;
}

}  // namespace engine
