#include "engine/net/DownloadedImage.h"

#include <fmt/format.h>

namespace engine {

Result<Texture> DecodeDownloadedImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    return Result<Texture>::Failure(fmt::format("the picture is {} bytes, over the limit of {}",
                                                bytes.size(), limits.maxBytes));
  }
  Result<Texture> texture = TryDecodeTexture(bytes, limits.maxSide);
  if (texture) {
    // Tiles show the whole picture once: no wrapping at the edges.
    texture.Value().repeat = false;
  }
  return texture;
}

}  // namespace engine
