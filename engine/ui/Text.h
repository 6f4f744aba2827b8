#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

// A dark edge that keeps text readable whatever lies behind it: an outline all round, or a
// drop shadow below and to the right. Drawn from the glyphs grown by a few pixels, under them.
struct TextEffect {
  enum class Kind { None, Outline, Shadow };

  Kind kind = Kind::None;
  Vector4 color{0.0f, 0.0f, 0.0f, 0.85f};  // sRGB, straight alpha, times the text's own alpha
  float size = 2.0f;  // canvas units: the outline's width, or how far the shadow falls
};

// A text label in the widget's rectangle: UTF-8, wrapped at word boundaries when asked, aligned
// in nine ways. The layout is kept until the text, its settings or its drawn size change.
class Text : public Graphic {
 public:
  using Alignment = engine::Alignment;
  // What happens to lines below the rectangle: drawn anyway, or left out.
  enum class Overflow { Overflow, Truncate };

  std::string text;
  float fontSize = 28.0f;  // canvas units from the top of the tallest glyph to the lowest
  bool bold = false;
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;  // break lines wider than the rectangle at spaces
  Overflow verticalOverflow = Overflow::Overflow;
  float lineSpacing = 1.0f;    // multiple of the font's line height
  std::shared_ptr<Font> font;  // empty: DejaVu Sans (or its bold face)
  TextEffect effect;

  void Populate(UiMeshBuilder& builder, const UiRect& rect) const override;

  // Where a caret before code point `index` stands, in the widget's space at the given drawn
  // scale: the bottom of the line and its height.
  struct CaretPlace {
    Vector2 bottom{0.0f};
    float height = 0.0f;
  };
  CaretPlace CaretAt(size_t index, const UiRect& rect, float pixelsPerUnit) const;
  // The width and height the text needs when laid out in `width` canvas units.
  Vector2 PreferredSize(float width, float pixelsPerUnit = 1.0f) const;

 private:
  struct PlacedGlyph {
    UiRect local;
    UiRect atlasPixels;
    UiRect haloLocal;  // the grown glyph under it, when the text has an effect
    UiRect haloPixels;
  };
  struct Layout {
    // What the layout was made for.
    std::string text;
    float fontSize = 0.0f;
    int pixelSize = 0;
    Vector2 rectSize{-1.0f};
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = false;
    bool bold = false;
    Overflow overflow = Overflow::Overflow;
    float lineSpacing = 0.0f;
    const Font* font = nullptr;
    int haloPixels = 0;
    // What it holds, relative to the rectangle's lower-left corner.
    std::vector<PlacedGlyph> glyphs;
    std::vector<Vector2> carets;  // per code point and one past the end: pen x, baseline
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    Vector2 extent{0.0f};
  };

  Font* ResolvedFont() const;
  // How far the effect's glyphs are grown at this drawn scale, 0 for none.
  int HaloPixels(float pixelsPerUnit) const;
  void PopulateEffect(UiMeshBuilder& builder, const UiRect& rect, const Layout& layout) const;
  const Layout& LayoutFor(Vector2 rectSize, float pixelsPerUnit) const;

  mutable Layout layout_;
};

}  // namespace engine
