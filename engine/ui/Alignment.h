#pragma once

namespace engine {

// Where content sits in a rectangle: a text's lines, a layout group's children.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 1 centre, 2 right.
constexpr int AlignmentColumn(Alignment alignment) {
  return static_cast<int>(alignment) % 3;
}
// 0 upper, 1 middle, 2 lower.
constexpr int AlignmentRow(Alignment alignment) {
  return static_cast<int>(alignment) / 3;
}

}  // namespace engine
