#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or a plain colour when it has none) drawn in the widget's rectangle.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  // Horizontal fills from the left (or right), vertical from the bottom (or top), radial
  // clockwise from the top (or counter-clockwise).
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the rectangle
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;     // [0, 1] of the image shown, for Type::Filled
  bool fillFromEnd = false;    // from the right, the top, or counter-clockwise
  float pixelsPerUnit = 1.0f;  // sprite pixels per canvas unit for the sliced borders

  void Populate(UiMeshBuilder& builder, const UiRect& rect) const override;

 private:
  UiRect FittedRect(const UiRect& rect) const;
  void PopulateSliced(UiMeshBuilder& builder, const UiRect& rect) const;
  void PopulateFilled(UiMeshBuilder& builder, const UiRect& rect) const;
  void PopulateRadial(UiMeshBuilder& builder, const UiRect& rect, float amount) const;
};

}  // namespace engine
