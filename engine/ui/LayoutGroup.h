#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// Places its node's active children one after another (or in a grid) inside its rectangle,
// in sibling order, before they are laid out. Children are anchored to the upper-left corner.
class LayoutGroup : public Component {
 public:
  using Alignment = engine::Alignment;

  UiPadding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  // Grow (or shrink) the own rectangle along the direction of flow to fit the children, as a
  // scroll list's content does.
  bool fitToContents = false;

  // Places the children in `own` (the group's rectangle in its space); returns the size
  // the group should have when fitting its contents.
  virtual Vector2 Arrange(const UiRect& own, const std::vector<RectTransform*>& children) = 0;

 protected:
  // Puts a child's rectangle with its upper-left corner `offset` from the group's
  // upper-left corner (x right, y down), with the given size.
  static void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size);
  float AlignX(float free) const;  // share of the free width left of the content
  float AlignY(float free) const;  // share of the free height above the content
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;  // canvas units between children
  // Make the children share the length along the flow, or fill the breadth across it,
  // instead of keeping their own sizes.
  bool controlChildLength = false;
  bool controlChildBreadth = false;

  Vector2 Arrange(const UiRect& own, const std::vector<RectTransform*>& children) override;

 protected:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Equal cells filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  int columns = 0;  // 0: as many as fit across

  Vector2 Arrange(const UiRect& own, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
