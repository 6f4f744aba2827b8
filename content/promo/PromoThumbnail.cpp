/*
 * Paints a small tile picture for a game and encodes it as PNG. A hash of the name picks one of
 * the fixed looks and shifts the streaks, so nothing has to be stored to get the same tile again.
 * The layers go on from back to front: gradient, glow, streaks, border and last the icon, which
 * Stamp blends over the finished pixels.
 */
#include "content/promo/PromoThumbnail.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "content/ui/IconSet.h"
#include "engine/ui/VectorPainter.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

struct Look {
  Vector4 from;
  Vector4 to;
  std::string_view icon;
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x1F7A8C becomes about 0.12, 0.48,
// 0.55.
constexpr Vector4 Rgb(uint32_t hex) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

// The pick is the hash modulo the number of looks, so adding or removing one gives many names a
// different tile, and reordering them does too.
const std::array kLooks = {
    Look{Rgb(0xC0392B), Rgb(0x3B0D0A), "weapon_sniper"},
    Look{Rgb(0x1F7A8C), Rgb(0x0B2530), "trophy"},
    Look{Rgb(0xD68910), Rgb(0x4A2A05), "grenade"},
    Look{Rgb(0x6C3483), Rgb(0x1E0F2A), "skull"},
    Look{Rgb(0x239B56), Rgb(0x0B2E1A), "weapon_rifle"},
    Look{Rgb(0x2E4053), Rgb(0x0E141B), "star"},
};

// FNV-1a: a stable pick of look for a name, the same on every machine.
uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise widen to
    // 0xFFFFFFE9 and give another hash. The multiplication wraps at 32 bits by design.
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return hash;
}

// Draws the icon over the picture, scaled to `side` pixels about `centre`.
void Stamp(engine::Texture& picture, const engine::Texture& icon, Vector2 centre, float side) {
  // Without pixels there is nothing to sample, so the tile simply stays without an icon.
  if (icon.pixels.empty()) {
    return;
  }
  const int left = static_cast<int>(centre.x - side / 2.0f);
  const int top = static_cast<int>(centre.y - side / 2.0f);
  for (int y = 0; y < static_cast<int>(side); ++y) {
    for (int x = 0; x < static_cast<int>(side); ++x) {
      // Takes the nearest icon pixel, measured from the middle of the target pixel. At side 112
      // and an icon 64 wide, x = 111 gives 63.7, so column 63, and the index stays inside the
      // icon.
      const int sourceX = static_cast<int>((x + 0.5f) / side * icon.width);
      const int sourceY = static_cast<int>((y + 0.5f) / side * icon.height);
      const int targetX = left + x;
      const int targetY = top + y;
      // Parts of the icon that fall outside the picture are cut off.
      if (targetX < 0 || targetY < 0 || targetX >= picture.width || targetY >= picture.height) {
        continue;
      }
      const Vector4 over = icon.Pixel(sourceX, sourceY);
      const Vector4 under = picture.Pixel(targetX, targetY);
      // Mixes by the icon's alpha: 0 keeps the picture, 1 replaces it. The result is written
      // opaque, as the background already is.
      picture.SetPixel(
          targetX, targetY,
          Vector4(under.x + (over.x - under.x) * over.w, under.y + (over.y - under.y) * over.w,
                  under.z + (over.z - under.z) * over.w, 1.0f));
    }
  }
}

}  // namespace

engine::Texture PaintPromoThumbnail(std::string_view gameName) {
  const Look& look = kLooks[NameHash(gameName) % kLooks.size()];
  engine::Texture picture;
  picture.width = kPromoThumbnailWidth;
  picture.height = kPromoThumbnailHeight;
  // Four values per pixel; the buffer must have its full size before the painter draws into it.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);

  const Vector2 size(static_cast<float>(picture.width), static_cast<float>(picture.height));
  engine::VectorPainter painter(picture, engine::UiRect{0.0f, 0.0f, size.x, size.y});
  painter.FillRoundedRect({0.0f, 0.0f}, size, 0.0f,
                          engine::Paint::Linear({0.0f, 0.0f}, look.from, size, look.to));
  // A glow behind the icon and a few bright streaks give the tile some depth.
  const Vector2 centre(size.x * 0.5f, size.y * 0.5f);
  // The glow fades to zero alpha at the circle's own radius, so its rim does not show.
  painter.FillCircle(centre, 70.0f,
                     engine::Paint::Radial(centre, 0.0f, Vector4(1.0f, 1.0f, 1.0f, 0.35f), 70.0f,
                                           Vector4(1.0f, 1.0f, 1.0f, 0.0f)));
  for (int streak = 0; streak < 3; ++streak) {
    // Each streak takes four different bits of the hash, a shift of 0 to 15 pixels. They start at
    // 30, 110 and 190, so neighbours stay at least 65 pixels apart at the foot.
    const float x =
        30.0f + 80.0f * streak + static_cast<float>(NameHash(gameName) >> (streak * 5) & 15);
    painter.StrokeLine({x, size.y}, {x + 60.0f, 0.0f}, 6.0f,
                       engine::Paint::Solid(Vector4(1.0f, 1.0f, 1.0f, 0.08f)));
  }
  painter.StrokeRoundedRect({3.0f, 3.0f}, size - Vector2(3.0f), 14.0f, 4.0f,
                            engine::Paint::Solid(Vector4(1.0f, 1.0f, 1.0f, 0.55f)));
  // The icon is painted afresh rather than read from the atlas: the feed server paints these
  // on its own threads, and the atlas belongs to the main thread.
  Stamp(picture, IconSet::PaintIcon(look.icon), centre, 112.0f);
  return picture;
}

std::string PromoThumbnailPng(const std::string& gameName) {
  // A failed encoding becomes an empty string, so callers must check for that before using the
  // bytes.
  engine::Result<std::string> png = engine::EncodePng(PaintPromoThumbnail(gameName));
  return png ? png.Value() : std::string();
}

}  // namespace content
