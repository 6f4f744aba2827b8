#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiAtlas;

// DejaVu Sans from Debian's fonts-dejavu-core.
inline constexpr std::string_view kDejaVuSansPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr std::string_view kDejaVuSansBoldPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A TrueType font whose glyphs are rasterised into a UiAtlas the first time each character is
// drawn at each pixel size, and looked up from a cache after that (the atlas rasterises a
// glyph again if it dropped its pixels). A glyph can also be had
// with a halo: its shape grown by a few pixels with a soft edge, drawn dark under the glyph
// for an outline or a drop shadow.
class Font {
 public:
  struct Glyph {
    UiRect atlasPixels;    // where the coverage lies in the atlas (empty for blanks)
    float left = 0.0f;     // pixels from the pen to the glyph's left edge
    float top = 0.0f;      // pixels from the baseline up to the glyph's top edge
    float advance = 0.0f;  // pixels to the next pen position
    bool visible = false;  // false for spaces and characters that did not fit the atlas
  };

  struct Metrics {
    float ascent = 0.0f;   // pixels above the baseline
    float descent = 0.0f;  // pixels below the baseline (positive)
    float lineGap = 0.0f;  // pixels between lines
  };

  // Fails, with one log line, for a missing or unreadable font file.
  static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& path, UiAtlas& atlas);
  // The DejaVu faces in the shared atlas, loaded once; empty (logged once) when not installed.
  static const std::shared_ptr<Font>& Regular();
  static const std::shared_ptr<Font>& Bold();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Halos grow a glyph by at most this many pixels.
  static constexpr int kMaxHaloPixels = 16;

  // pixelSize is the height from the top of the tallest glyph to the bottom of the lowest;
  // haloPixels (0 to kMaxHaloPixels) grows the glyph's coverage by that many pixels all round,
  // and softens it over one pixel more.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize, int haloPixels = 0);
  Metrics GetMetrics(int pixelSize) const;
  UiAtlas& atlas() const { return atlas_; }
  size_t cachedGlyphCount() const { return glyphs_.size(); }

 private:
  struct Impl;
  Font(std::shared_ptr<Impl> impl, UiAtlas& atlas);

  // Shared with the atlas's painters of this font's glyphs, which hold it weakly.
  std::shared_ptr<Impl> impl_;
  UiAtlas& atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Code points of a UTF-8 string; a broken sequence reads as U+FFFD and the decoder goes on.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codepoints);

}  // namespace engine
