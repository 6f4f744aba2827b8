/*
 * Turns a Place into RectTransform settings, with one formula for each kind and the pivot kept at
 * the centre throughout.
 */
#include "content/ui/Place.h"

#include "engine/ui/RectTransform.h"

namespace content {

using engine::Vector2;

void Place::ApplyTo(engine::RectTransform& rect, Vector2 fallback) const {
  const Vector2 sized{size.x != 0.0f ? size.x : fallback.x, size.y != 0.0f ? size.y : fallback.y};
  // Unequal side insets move a band's centre by half their difference: left 30 and right 10 give
  // 10 to the right.
  const float sideways = (insets.left - insets.right) * 0.5f;
  rect.pivot = {0.5f, 0.5f};
  switch (kind) {
    case Kind::Anchored:
      rect.anchorMin = rect.anchorMax = anchor;
      rect.sizeDelta = sized;
      // Moves the centre pivot inward from the anchor: TopLeft({20, -20}, {480, 410}) gives {260,
      // -225}.
      rect.anchoredPosition = offset + (Vector2(0.5f) - anchor) * sized;
      break;
    case Kind::Fill:
      rect.StretchToParent(insets);
      break;
    case Kind::TopBand:
      rect.anchorMin = {0.0f, 1.0f};
      rect.anchorMax = {1.0f, 1.0f};
      rect.sizeDelta = {-(insets.left + insets.right), sized.y};
      rect.anchoredPosition = {sideways, -insets.top - sized.y * 0.5f};
      break;
    case Kind::BottomBand:
      rect.anchorMin = {0.0f, 0.0f};
      rect.anchorMax = {1.0f, 0.0f};
      rect.sizeDelta = {-(insets.left + insets.right), sized.y};
      rect.anchoredPosition = {sideways, insets.bottom + sized.y * 0.5f};
      break;
  }
}

}  // namespace content
