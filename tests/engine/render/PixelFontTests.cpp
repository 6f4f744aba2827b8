/*
 * Checks the built-in pixel font by cutting character cells out of its atlas and comparing them as
 * strings of lit and unlit pixels. Equal strings mean identical glyphs, which is how lookalikes
 * are found.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/internal/PixelFont.h"

namespace {

using engine::render_internal::PixelFont;

// The lit pixels of a character's atlas cell, row by row.
std::string CellPixels(const engine::Texture& atlas, char character) {
  std::string pixels;
  // Cells sit side by side in one row, so cell 3 starts at x = 3 * kAdvance.
  const int left = PixelFont::CellOf(character) * PixelFont::kAdvance;
  for (int y = 0; y < PixelFont::kLineHeight; ++y) {
    for (int x = 0; x < PixelFont::kAdvance; ++x) {
      pixels += atlas.Pixel(left + x, y).w > 0.5f ? '1' : '0';
    }
  }
  return pixels;
}

TEST(PixelFont, EveryPrintableAsciiCharacterHasAGlyphOfItsOwn) {
  const engine::Texture atlas = PixelFont::MakeAtlas();
  std::set<std::string> seen;
  // Starts just after the space, whose cell must be blank and is checked separately below.
  for (char character = '!'; character <= '~'; ++character) {
    const std::string pixels = CellPixels(atlas, character);
    EXPECT_NE(pixels.find('1'), std::string::npos) << "no glyph for '" << character << "'";
    EXPECT_TRUE(seen.insert(pixels).second) << "'" << character << "' looks like another";
  }
  EXPECT_EQ(CellPixels(atlas, ' ').find('1'), std::string::npos);
  // Outside printable ASCII: the question mark.
  for (char other : {'\t', '\x7f', static_cast<char>(0xe9)}) {
    // Where char is signed, 0xe9 arrives as a negative number, so CellOf has to handle values
    // below the printable range as well as above it.
    EXPECT_EQ(PixelFont::CellOf(other), PixelFont::CellOf('?')) << static_cast<int>(other);
  }
}

}  // namespace
