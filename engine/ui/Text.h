#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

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
    // What it holds, relative to the rectangle's lower-left corner.
    std::vector<PlacedGlyph> glyphs;
    std::vector<Vector2> carets;  // per code point and one past the end: pen x, baseline
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    Vector2 extent{0.0f};
  };

  Font* ResolvedFont() const;
  const Layout& LayoutFor(Vector2 rectSize, float pixelsPerUnit) const;

  mutable Layout layout_;
};

}  // namespace engine
