/*
 * Turns an image into textured rectangles or triangles for the mesh builder: whole, as nine slices
 * with fixed borders, or partly filled along an axis or around the centre. Simple and filled
 * images are first fitted to the sprite's aspect when asked, while sliced ones take the full
 * rectangle. An empty sprite is replaced by the atlas's white one, so the image draws as a plain
 * block of its colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

constexpr UiRect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kTurnRadians = 6.283185307179586f;

// The point where a ray from the rectangle's centre at `radians` (clockwise from straight up)
// leaves the rectangle, as a fraction of it.
Vector2 RadialEdgePoint(float radians) {
  const Vector2 direction{std::sin(radians), std::cos(radians)};
  // Stretches the direction until its larger part reaches half the rectangle. Straight up gives
  // (0.5, 1), and 45 degrees gives the corner (1, 1). Sine and cosine are never both near zero, so
  // the division holds.
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return Vector2(0.5f) + direction * reach;
}

}  // namespace

UiRect Image::FittedRect(const UiRect& rect) const {
  // Both heights are divisors below, so a flat sprite or rectangle is returned unfitted.
  if (!preserveAspect || sprite.empty() || sprite.pixels.height <= 0.0f || rect.height <= 0.0f) {
    return rect;
  }
  const float spriteAspect = sprite.pixels.width / sprite.pixels.height;
  const float rectAspect = rect.width / rect.height;
  UiRect fitted = rect;
  // A sprite wider than the rectangle keeps the full width and is centred vertically: 200x100 in a
  // 100x100 rectangle becomes 100x50, moved up by 25. Otherwise the height is kept and the width
  // centred.
  if (spriteAspect > rectAspect) {
    fitted.height = rect.width / spriteAspect;
    fitted.y += (rect.height - fitted.height) * 0.5f;
  } else {
    fitted.width = rect.height * spriteAspect;
    fitted.x += (rect.width - fitted.width) * 0.5f;
  }
  return fitted;
}

void Image::Populate(UiMeshBuilder& builder, const UiRect& rect) const {
  const Sprite& shown = sprite.empty() ? UiAtlas::Shared().WhiteSprite() : sprite;
  switch (type) {
    case Type::Simple:
      builder.AddRect(shown, FittedRect(rect), kWhole, drawnColor());
      break;
    case Type::Sliced:
      PopulateSliced(builder, rect);
      break;
    case Type::Filled:
      PopulateFilled(builder, FittedRect(rect));
      break;
  }
}

void Image::PopulateSliced(UiMeshBuilder& builder, const UiRect& rect) const {
  const Sprite& shown = sprite.empty() ? UiAtlas::Shared().WhiteSprite() : sprite;
  if (shown.size().x <= 0.0f || shown.size().y <= 0.0f) {
    return;
  }
  // Borders in canvas units, shrunk together when the rectangle is smaller than both.
  Vector4 border = shown.border / std::max(pixelsPerUnit, 1e-4f);
  // Border components run left, bottom, right, top.
  const float horizontal = border.x + border.z;
  const float vertical = border.y + border.w;
  // Both sides shrink by the same factor so they meet without crossing: borders of 20 and 20 in a
  // width of 30 become 15 each.
  if (horizontal > rect.width && horizontal > 0.0f) {
    border.x *= rect.width / horizontal;
    border.z *= rect.width / horizontal;
  }
  if (vertical > rect.height && vertical > 0.0f) {
    border.y *= rect.height / vertical;
    border.w *= rect.height / vertical;
  }
  const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z,
                       rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w,
                       rect.y + rect.height};
  const Vector2 spriteSize = shown.size();
  // Texture cuts use the sprite's own border, not the shrunk one, so a tight rectangle squeezes
  // the corners instead of cropping them.
  const float us[4] = {0.0f, shown.border.x / spriteSize.x, 1.0f - shown.border.z / spriteSize.x,
                       1.0f};
  const float vs[4] = {0.0f, shown.border.y / spriteSize.y, 1.0f - shown.border.w / spriteSize.y,
                       1.0f};
  const Vector4 colour = drawnColor();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Strips without area are left out; a sprite with no border comes down to the centre piece
      // alone.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
        continue;
      }
      builder.AddRect(
          shown, UiRect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
          UiRect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), colour);
    }
  }
}

void Image::PopulateFilled(UiMeshBuilder& builder, const UiRect& rect) const {
  const float amount = Clamp01(fillAmount);
  if (amount <= 0.0f) {
    return;
  }
  const Sprite& shown = sprite.empty() ? UiAtlas::Shared().WhiteSprite() : sprite;
  UiRect part = kWhole;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // The same part cuts both the rectangle and the sprite, so filling reveals the picture
      // rather than squeezing it. An amount of 0.25 from the end of a 200 wide image draws its
      // last 50 units with the sprite's last quarter.
      part.width = amount;
      part.x = fillFromEnd ? 1.0f - amount : 0.0f;
      break;
    case FillMethod::Vertical:
      part.height = amount;
      part.y = fillFromEnd ? 1.0f - amount : 0.0f;
      break;
    case FillMethod::Radial360:
      PopulateRadial(builder, rect, amount);
      return;
  }
  const UiRect local{rect.x + part.x * rect.width, rect.y + part.y * rect.height,
                     part.width * rect.width, part.height * rect.height};
  builder.AddRect(shown, local, part, drawnColor());
}

void Image::PopulateRadial(UiMeshBuilder& builder, const UiRect& rect, float amount) const {
  const Sprite& shown = sprite.empty() ? UiAtlas::Shared().WhiteSprite() : sprite;
  const Vector4 colour = drawnColor();
  const auto toLocal = [&rect](Vector2 fraction) {
    return Vector2(rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height);
  };
  // A fan from the centre, split at every 45 degrees so each edge piece lies on one side and
  // the rectangle's corners are kept.
  constexpr float kStep = 0.125f;
  // Filling from the end sweeps anticlockwise from the top, which also reverses the winding of the
  // triangles.
  const float direction = fillFromEnd ? -1.0f : 1.0f;
  const Vector2 centre{0.5f, 0.5f};
  // An amount of 0.3 gives slices 0 to 0.125, 0.125 to 0.25 and 0.25 to 0.3; a full turn gives
  // eight. The step is exact in binary, so adding it up builds no rounding error and the splits
  // stay on the corners.
  for (float start = 0.0f; start < amount; start += kStep) {
    const float end = std::min(amount, start + kStep);
    const Vector2 from = RadialEdgePoint(direction * start * kTurnRadians);
    const Vector2 to = RadialEdgePoint(direction * end * kTurnRadians);
    const Vector2 fractions[3] = {centre, from, to};
    const Vector2 corners[3] = {toLocal(centre), toLocal(from), toLocal(to)};
    builder.AddTriangle(shown, corners, fractions, colour);
  }
}

}  // namespace engine
