#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Node;

// The few widget shapes a house advert's poster is made of; call inside a build scope.
namespace house_poster {

// A fixed-size rectangle at one anchor of its parent (both anchors and the pivot there).
RectTransform& Place(Node& parent, std::string name, Vector2 anchor, Vector2 position,
                     Vector2 size);
// A rectangle spanning fractions of its parent, (0, 0) lower left to (1, 1) upper right.
RectTransform& Region(Node& parent, std::string name, Vector2 from, Vector2 to);
// A rectangle that fills its parent, less the insets.
RectTransform& Fill(Node& parent, std::string name, const UiPadding& insets = {});
// Drawn only: the advert takes its input itself.
Image& Picture(RectTransform& rect, const Sprite& sprite, Vector4 colour,
               Image::Type type = Image::Type::Simple);
Text& Label(RectTransform& rect, std::string text, float fontSize, Text::Alignment alignment,
            Vector4 colour, bool bold = false);

}  // namespace house_poster
}  // namespace engine
