/*
 * Loads TrueType fonts through stb_truetype and turns characters into cached atlas glyphs.
 * GetGlyph measures a glyph, reserves a cell in the atlas and hands over a painter; the painter
 * rasterises the coverage, grows it when a halo is asked for, and writes it into the cell. Because
 * the painter carries all it needs, the atlas can run it again to restore dropped pixels. The
 * UTF-8 functions at the end stand apart and convert between bytes and code points.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

namespace {

// The coverage grown by `radius` pixels on every side, and softened over one pixel more: each
// pixel takes the strongest coverage within the radius, weaker the further past it.
std::vector<unsigned char> Grown(const std::vector<unsigned char>& coverage, int width, int height,
                                 int radius) {
  struct Tap {
    int dx;
    int dy;
    float weight;
  };
  const int reach = radius + 1;
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      // Full weight up to the radius, then a linear fall to zero one pixel further. With radius 2,
      // reach is 3: distance 2 weighs 1, distance 2.5 would weigh 0.5, and distance 3 weighs 0 and
      // is dropped.
      const float weight = std::clamp(static_cast<float>(reach) - distance, 0.0f, 1.0f);
      if (weight > 0.0f) {
        taps.push_back({dx, dy, weight});
      }
    }
  }
  // The margin of reach pixels on each side must match grownBy in GetGlyph, which sizes the atlas
  // cell; WriteCoverage reads the result by the cell's width.
  const int grownWidth = width + 2 * reach;
  const int grownHeight = height + 2 * reach;
  std::vector<unsigned char> grown(static_cast<size_t>(grownWidth) * grownHeight, 0);
  for (int y = 0; y < grownHeight; ++y) {
    for (int x = 0; x < grownWidth; ++x) {
      float strongest = 0.0f;
      for (const Tap& tap : taps) {
        // Output pixel (reach, reach) lies over source pixel (0, 0), so the margin is taken off
        // before the tap is added.
        const int sourceX = x - reach + tap.dx;
        const int sourceY = y - reach + tap.dy;
        if (sourceX < 0 || sourceY < 0 || sourceX >= width || sourceY >= height) {
          continue;
        }
        // The maximum is taken, not the sum, so overlapping taps cannot push a pixel past 255.
        strongest = std::max(strongest,
                             coverage[static_cast<size_t>(sourceY) * width + sourceX] * tap.weight);
      }
      grown[static_cast<size_t>(y) * grownWidth + x] =
          static_cast<unsigned char>(std::lround(strongest));
    }
  }
  return grown;
}

// Coverage (the cell's width × height, one byte a pixel) as white texels of the cell.
void WriteCoverage(Texture& texture, const UiRect& cell,
                   const std::vector<unsigned char>& coverage) {
  const int left = static_cast<int>(cell.x);
  const int top = static_cast<int>(cell.y);
  const int width = static_cast<int>(cell.width);
  const int height = static_cast<int>(cell.height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      uint8_t* pixel =
          &texture.pixels[(static_cast<size_t>(top + row) * texture.width + left + column) * 4];
      // Colour stays white and only alpha carries the shape, so a tint multiplied in gives the
      // text its colour without darkening the soft edges.
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = coverage[static_cast<size_t>(row) * width + column];
    }
  }
}

}  // namespace

// stbtt_fontinfo points into the font file's bytes, so both live in one object and bytes must not
// be changed or freed while info is in use. The three metrics are in unscaled font units.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

Font::Font(std::shared_ptr<Impl> impl, UiAtlas& atlas) : impl_(std::move(impl)), atlas_(atlas) {}
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& path, UiAtlas& atlas) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning("font {}: cannot be read", path.string());
    return Result<std::shared_ptr<Font>>::Failure("cannot read font " + path.string());
  }
  auto impl = std::make_shared<Impl>();
  impl->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Index 0 picks the first face when the file is a collection, and the only one when it is a
  // plain font.
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) {
    Log::Warning("font {}: not a TrueType font", path.string());
    return Result<std::shared_ptr<Font>>::Failure("not a TrueType font: " + path.string());
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::shared_ptr<Font>(new Font(std::move(impl), atlas));
}

const std::shared_ptr<Font>& Font::Regular() {
  // The static runs the load once, and a failed load is kept as well: later calls return the same
  // empty pointer without trying the file again.
  static const std::shared_ptr<Font> font = [] {
    Result<std::shared_ptr<Font>> loaded = Load(kDejaVuSansPath, UiAtlas::Shared());
    return loaded ? loaded.Value() : std::shared_ptr<Font>();
  }();
  return font;
}

const std::shared_ptr<Font>& Font::Bold() {
  static const std::shared_ptr<Font> font = [] {
    Result<std::shared_ptr<Font>> loaded = Load(kDejaVuSansBoldPath, UiAtlas::Shared());
    // Without the bold face, text falls back to the regular one, which may itself be empty.
    return loaded ? loaded.Value() : Regular();
  }();
  return font;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
  // Font files give the descent as a negative number below the baseline; the sign is turned to
  // make it positive.
  return Metrics{impl_->ascent * scale, -impl_->descent * scale, impl_->lineGap * scale};
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, int haloPixels) {
  const int halo = std::clamp(haloPixels, 0, kMaxHaloPixels);
  // The halo takes the top byte, the pixel size the bits from 24 up and the code point the low 24
  // bits. 'A' (0x41) at size 32 with halo 2 gives 0x0200000020000041. The halo is clamped first,
  // so requests of 16 and 40 share one entry.
  const uint64_t key = (static_cast<uint64_t>(halo) << 56) |
                       (static_cast<uint64_t>(pixelSize) << 24) | (codepoint & 0xFFFFFF);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) {
    return found->second;
  }
  // Characters the font lacks draw as its replacement glyph rather than as an empty box.
  int glyphIndex = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  // Glyph index 0 means the font has no such character. U+FFFD itself is left out, as looking it
  // up again would give the same answer.
  if (glyphIndex == 0 && codepoint != 0xFFFD) {
    glyphIndex = stbtt_FindGlyphIndex(&impl_->info, 0xFFFD);
  }
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyphIndex, &advance, &bearing);
  Glyph glyph;
  glyph.advance = advance * scale;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0;
  const int height = y1 - y0;
  if (width <= 0 || height <= 0 || stbtt_IsGlyphEmpty(&impl_->info, glyphIndex) != 0) {
    // A blank is cached too, with its advance but visible left false, so a space moves the pen and
    // takes no atlas room. References into an unordered_map survive later insertions, so the one
    // returned stays good while the font lives.
    return glyphs_.emplace(key, glyph).first->second;
  }
  // A halo reaches one softened pixel past its radius.
  const int grownBy = halo > 0 ? halo + 1 : 0;
  // The font is held weakly: a glyph of a font that is gone is never drawn again, and stays
  // blank if its cell is repainted.
  const auto paint = [face = std::weak_ptr<const Impl>(impl_), glyphIndex, scale, width, height,
                      halo](Texture& texture, const UiRect& cell) {
    if (const std::shared_ptr<const Impl> font = face.lock()) {
      std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
      stbtt_MakeGlyphBitmap(&font->info, coverage.data(), width, height, width, scale, scale,
                            glyphIndex);
      if (halo > 0) {
        coverage = Grown(coverage, width, height, halo);
      }
      WriteCoverage(texture, cell, coverage);
    }
  };
  // When the atlas has no room the glyph stays invisible but keeps its advance, and it is cached
  // in that state.
  if (std::optional<UiRect> place =
          atlas_.Allocate(width + 2 * grownBy, height + 2 * grownBy, paint)) {
    glyph.atlasPixels = *place;
    // The box has y down from the baseline, so -y0 is the height above it. The halo margin moves
    // the corner out: x0 = 1, y0 = -12 and grownBy 3 give left -2 and top 15.
    glyph.left = static_cast<float>(x0 - grownBy);
    glyph.top = static_cast<float>(-y0 + grownBy);
    glyph.visible = true;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 1;
    char32_t codepoint = lead;
    // The lead byte sets the length and gives the top bits. 0xC3 0xA9 has length 2: 0x03 shifted
    // by 6, joined with 0x29, makes U+00E9.
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codepoint = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      codepoint = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      codepoint = lead & 0x1F;
    } else if (lead >= 0x80) {
      decoded.push_back(0xFFFD);
      ++index;
      continue;
    }
    // Checked before any following byte is read, so a sequence cut off by the end of the text is
    // never read past it.
    bool valid = index + length <= text.size();
    for (int follow = 1; valid && follow < length; ++follow) {
      const auto next = static_cast<unsigned char>(text[index + follow]);
      valid = (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    if (!valid) {
      decoded.push_back(0xFFFD);
      // Only the lead byte is passed over, so what follows is decoded afresh: 0xE2 followed by a
      // final 'A' reads as U+FFFD and then 'A'.
      ++index;
      continue;
    }
    decoded.push_back(codepoint);
    index += length;
  }
  return decoded;
}

std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string encoded;
  for (char32_t codepoint : codepoints) {
    // Each range takes the shortest form that holds it, with six bits in each byte after the
    // first: U+20AC becomes 0xE2 0x82 0xAC.
    if (codepoint < 0x80) {
      encoded.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
      encoded.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
      encoded.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
      encoded.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
      encoded.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
      encoded.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
      encoded.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
  }
  return encoded;
}

}  // namespace engine
