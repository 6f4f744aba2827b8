/*
 * Computes child positions for rows, columns and grids, working in offsets from the group's
 * upper-left corner with y down. Each Arrange measures the whole block first, because alignment
 * needs the free room left over, then hands every child to PlaceChild, which converts to anchors
 * and y up. The returned size is what the contents need; the group's own rectangle is not changed
 * here.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Equal anchors make sizeDelta the actual size, and the position is that of the pivot, not the
// corner. A 100 by 40 child with a centred pivot at offset (10, 5) gets the position (60, -25).
void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
  child.anchorMin = child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = size;
  child.anchoredPosition = {offset.x + child.pivot.x * size.x,
                            -offset.y - (1.0f - child.pivot.y) * size.y};
}

// Index 0 puts none of the free room before the content, 1 half and 2 all of it. Free room may be
// negative: at -40, index 1 gives -20, so the content overflows equally on both sides.
float LayoutGroup::AlignX(float free) const {
  return free * 0.5f * static_cast<float>(AlignmentColumn(childAlignment));
}

float LayoutGroup::AlignY(float free) const {
  return free * 0.5f * static_cast<float>(AlignmentRow(childAlignment));
}

Vector2 LinearLayoutGroup::Arrange(const UiRect& own, const std::vector<RectTransform*>& children) {
  const int along = horizontal_ ? 0 : 1;
  const int across = 1 - along;
  const Vector2 inner{own.width - padding.left - padding.right,
                      own.height - padding.top - padding.bottom};
  const float count = static_cast<float>(children.size());
  const float gaps = spacing * std::max(0.0f, count - 1.0f);
  // For an inner length of 300, three children and a spacing of 15, the gaps take 30 and each
  // child gets 90. No children gives zero instead of a division by zero.
  const float sharedLength = count > 0.0f ? (inner[along] - gaps) / count : 0.0f;

  std::vector<Vector2> sizes;
  sizes.reserve(children.size());
  float total = gaps;
  for (RectTransform* child : children) {
    // PlaceChild writes the result back to sizeDelta, so a controlled size becomes the child's own
    // size and remains after the control is switched off.
    Vector2 size = child->sizeDelta;
    if (controlChildLength) {
      size[along] = sharedLength;
    }
    if (controlChildBreadth) {
      size[across] = inner[across];
    }
    sizes.push_back(size);
    total += size[along];
  }
  // Free room along the flow goes before the block as the alignment says; across the flow
  // each child is aligned on its own.
  float cursor = horizontal_ ? AlignX(inner.x - total) : AlignY(inner.y - total);
  for (size_t index = 0; index < children.size(); ++index) {
    const Vector2 size = sizes[index];
    Vector2 offset;
    offset[along] = cursor;
    offset[across] = horizontal_ ? AlignY(inner.y - size.y) : AlignX(inner.x - size.x);
    PlaceChild(*children[index], Vector2(padding.left, padding.top) + offset, size);
    cursor += size[along] + spacing;
  }
  // Only the length along the flow is fitted; the breadth stays that of the group.
  Vector2 fitted = own.size();
  fitted[along] =
      total + (horizontal_ ? padding.left + padding.right : padding.top + padding.bottom);
  return fitted;
}

Vector2 GridLayoutGroup::Arrange(const UiRect& own, const std::vector<RectTransform*>& children) {
  const float innerWidth = own.width - padding.left - padding.right;
  int across = columns;
  if (across <= 0) {
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The inner maximum guards the
    // divisor and the outer one keeps at least one column.
    across = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) /
                                                     std::max(1.0f, cellSize.x + spacing.x))));
  }
  // Rounds up, so 7 children in 3 columns take 3 rows; no children take none.
  const int rows = (static_cast<int>(children.size()) + across - 1) / across;
  // A single row that is not full is aligned by the cells it holds, not by the full column count.
  const int used = std::min(across, static_cast<int>(children.size()));
  const float blockWidth = used * cellSize.x + std::max(0, used - 1) * spacing.x;
  const float blockHeight = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  const float left = padding.left + AlignX(innerWidth - blockWidth);
  const float top = padding.top + AlignY(own.height - padding.top - padding.bottom - blockHeight);
  for (size_t index = 0; index < children.size(); ++index) {
    const int column = static_cast<int>(index) % across;
    const int row = static_cast<int>(index) / across;
    PlaceChild(*children[index],
               {left + column * (cellSize.x + spacing.x), top + row * (cellSize.y + spacing.y)},
               cellSize);
  }
  return {own.width, blockHeight + padding.top + padding.bottom};
}

}  // namespace engine
