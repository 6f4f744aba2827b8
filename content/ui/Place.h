#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace content {

// Where a widget sits in its parent's rectangle (canvas units, y up), for the widget factory.
// Anchored: a fixed size at a point of the parent (a corner, the middle of an edge, the centre),
// the widget's matching point `offset` from it, so TopLeft({20, -20}, …) puts the widget's
// upper-left corner 20 right of and 20 below the parent's. Fill: over the whole parent inside
// insets. Top and Bottom: a band of fixed height across the parent at that edge. Inside a row or
// a column only the size counts. A size of 0 on an axis takes the widget's size from the style.
// Every widget turns and scales about its centre, whatever its anchor.
struct Place {
  enum class Kind { Anchored, Fill, TopBand, BottomBand };

  Kind kind = Kind::Anchored;
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 offset{0.0f, 0.0f};
  engine::Vector2 size{0.0f, 0.0f};
  engine::UiPadding insets;

  static Place At(engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
    return {Kind::Anchored, anchor, offset, size, {}};
  }
  static Place TopLeft(engine::Vector2 offset, engine::Vector2 size) {
    return At({0.0f, 1.0f}, offset, size);
  }
  static Place TopRight(engine::Vector2 offset, engine::Vector2 size) {
    return At({1.0f, 1.0f}, offset, size);
  }
  static Place BottomLeft(engine::Vector2 offset, engine::Vector2 size) {
    return At({0.0f, 0.0f}, offset, size);
  }
  static Place BottomRight(engine::Vector2 offset, engine::Vector2 size) {
    return At({1.0f, 0.0f}, offset, size);
  }
  static Place Centre(engine::Vector2 offset, engine::Vector2 size) {
    return At({0.5f, 0.5f}, offset, size);
  }
  // For a child of a row or a column, which places it.
  static Place Sized(engine::Vector2 size) { return Centre({0.0f, 0.0f}, size); }
  static Place Fill(engine::UiPadding insets = {}) {
    return {Kind::Fill, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, insets};
  }
  static Place Top(float height, engine::UiPadding insets = {}) {
    return {Kind::TopBand, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, height}, insets};
  }
  static Place Bottom(float height, engine::UiPadding insets = {}) {
    return {Kind::BottomBand, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, height}, insets};
  }

  // Sets the rectangle's anchors, pivot, position and size; zero sizes become `fallback`.
  void ApplyTo(engine::RectTransform& rect, engine::Vector2 fallback = {0.0f, 0.0f}) const;
};

}  // namespace content
