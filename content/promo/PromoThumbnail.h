#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace content {

// A promoted game's tile picture, 256×160 pixels: a diagonal gradient in the game's two
// colours behind one of the game's icons, with a light border. The same name always gives the
// same picture; the local feed server sends these as the feed's thumbnails.
engine::Texture PaintPromoThumbnail(std::string_view gameName);
// The same picture as PNG bytes, as the local feed server sends it; empty if it cannot be encoded.
std::string PromoThumbnailPng(const std::string& gameName);

inline constexpr int kPromoThumbnailWidth = 256;   // pixels
inline constexpr int kPromoThumbnailHeight = 160;  // pixels

}  // namespace content
