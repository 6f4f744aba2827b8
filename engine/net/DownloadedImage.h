#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

// What a picture from the network may be at most, checked before it is decoded.
struct ImageLimits {
  size_t maxBytes = 2u << 20;  // encoded size
  int maxSide = 1024;          // pixels on either side
};

// Decodes a downloaded PNG or JPEG into RGBA8 within the limits. Nothing is logged: the
// failure's text says why, for the caller to report.
Result<Texture> DecodeDownloadedImage(std::span<const uint8_t> bytes,
                                      const ImageLimits& limits = {});

}  // namespace engine
