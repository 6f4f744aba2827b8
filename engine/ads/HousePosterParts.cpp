/*
 * Place, Region and Fill each create a child node with a rectangle, differing only in how it is
 * laid out; Picture and Label then put something drawn on a rectangle made that way.
 */
#include "engine/ads/HousePosterParts.h"

#include "engine/core/World.h"

namespace engine::house_poster {

RectTransform& Place(Node& parent, std::string name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
  auto& rect = parent.world().CreateNode(std::move(name), &parent).AddComponent<RectTransform>();
  // The position is an offset from the anchor with y upwards: {24, -24} at anchor (0, 1) is 24 in
  // from the left and 24 below the top.
  rect.Place(anchor, position, size);
  return rect;
}

RectTransform& Region(Node& parent, std::string name, Vector2 from, Vector2 to) {
  auto& rect = parent.world().CreateNode(std::move(name), &parent).AddComponent<RectTransform>();
  rect.anchorMin = from;
  rect.anchorMax = to;
  // No size beyond the anchors' span. Where the anchors coincide on an axis the caller must set a
  // size afterwards.
  rect.sizeDelta = {0.0f, 0.0f};
  return rect;
}

RectTransform& Fill(Node& parent, std::string name, const UiPadding& insets) {
  auto& rect = parent.world().CreateNode(std::move(name), &parent).AddComponent<RectTransform>();
  rect.StretchToParent(insets);
  return rect;
}

Image& Picture(RectTransform& rect, const Sprite& sprite, Vector4 colour, Image::Type type) {
  auto& image = rect.node().AddComponent<Image>();
  image.sprite = sprite;
  image.color = colour;
  image.type = type;
  image.raycastTarget = false;
  return image;
}

Text& Label(RectTransform& rect, std::string text, float fontSize, Text::Alignment alignment,
            Vector4 colour, bool bold) {
  auto& label = rect.node().AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = colour;
  label.bold = bold;
  label.raycastTarget = false;
  return label;
}

}  // namespace engine::house_poster
