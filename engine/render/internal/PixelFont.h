#pragma once

#include <string_view>

#include "engine/render/Texture.h"

namespace engine::render_internal {

// A built-in 5 x 7 pixel font for the frame-time readout and debug text, before the UI
// toolkit's real fonts: every printable ASCII character (codes 32 to 126); anything else draws
// as '?'.
class PixelFont {
 public:
  static constexpr int kGlyphWidth = 5;  // font pixels
  static constexpr int kGlyphHeight = 7;
  static constexpr int kAdvance = 6;  // font pixels from one character to the next
  static constexpr int kLineHeight = 9;
  static constexpr int kFirstCode = 32;  // the atlas holds codes 32 to 127, one cell each
  static constexpr int kCodeCount = 96;

  // White glyphs on transparent, one kAdvance x kLineHeight cell per code in a single row.
  static Texture MakeAtlas();
  // The atlas cell a character is drawn from.
  static int CellOf(char character);
};

}  // namespace engine::render_internal
