/*
 * Moves RGBA8 images between encoded bytes, memory and disk, and edits their pixels in place.
 * Loading from a path or from bytes ends in TryDecodeTexture, which copies stb_image's output into
 * the texture's own vector; saving goes through EncodePng and then plain C file calls. Failures
 * come back as a Result with a readable reason, while the pixel accessors only assert. The code
 * relies on pixels holding width * height * 4 bytes, row after row without padding.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace engine {

Vector4 Texture::Pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height && "Texture::Pixel outside the image");
  // The cast comes first so that the product is computed in size_t and cannot overflow an int. In
  // an image 10 wide, pixel (3, 2) is texel 23 and starts at byte 92.
  const uint8_t* texel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Vector4(texel[0], texel[1], texel[2], texel[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, Vector4 colour) {
  assert(x >= 0 && y >= 0 && x < width && y < height && "Texture::SetPixel outside the image");
  uint8_t* texel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  for (int channel = 0; channel < 4; ++channel) {
    // Clamping keeps the value within a byte, which would otherwise wrap; rounding sends 0.5
    // (127.5) to 128 instead of cutting it to 127.
    texel[channel] = static_cast<uint8_t>(std::lround(Clamp01(colour[channel]) * 255.0f));
  }
}

// Without logging; the other entry points log once with what they know.
Result<Texture> TryDecodeTexture(std::span<const uint8_t> bytes, int maxSide) {
  // stb_image takes the length as an int, so a longer buffer has to be refused before the cast
  // below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    return Result<Texture>::Failure("no image data");
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  // Read the header first so an oversized image is refused before it is decoded.
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    return Result<Texture>::Failure(std::string("not an image (") + stbi_failure_reason() + ")");
  }
  // A side of exactly maxSide passes; one pixel more on either side fails.
  if (width > maxSide || height > maxSide) {
    return Result<Texture>::Failure(
        fmt::format("image is {}x{}, over the limit of {} pixels a side", width, height, maxSide));
  }
  // The final 4 asks for RGBA whatever the file holds, so channels reports the file's own count
  // and plays no part in the size below.
  stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (decoded == nullptr) {
    return Result<Texture>::Failure(std::string("damaged image (") + stbi_failure_reason() + ")");
  }
  Texture texture;
  texture.width = width;
  texture.height = height;
  texture.pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
  stbi_image_free(decoded);
  return texture;
}

Result<Texture> DecodeTexture(std::span<const uint8_t> bytes, int maxSide) {
  Result<Texture> texture = TryDecodeTexture(bytes, maxSide);
  if (!texture) {
    Log::Warning("texture: {}", texture.Error());
  }
  return texture;
}

Result<Texture> LoadTexture(const std::filesystem::path& path, int maxSide) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning("texture: cannot open {}", path.string());
    return Result<Texture>::Failure("cannot open " + path.string());
  }
  // An empty file gets through here and is refused by the decoder as having no image data.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  Result<Texture> texture = TryDecodeTexture(bytes, maxSide);
  if (!texture) {
    Log::Warning("texture: {}: {}", path.string(), texture.Error());
    return Result<Texture>::Failure(path.string() + ": " + texture.Error());
  }
  return texture;
}

void RoundCorners(Texture& texture, float radius) {
  // Capping at half the shorter side also keeps the lower bound of the clamps below from passing
  // the upper one, which std::clamp requires.
  radius = std::min({radius, texture.width / 2.0f, texture.height / 2.0f});
  if (radius <= 0.0f) {
    return;
  }
  for (int y = 0; y < texture.height; ++y) {
    for (int x = 0; x < texture.width; ++x) {
      // Only a corner's pixels lie away from the nearest point of the inner rectangle.
      const Vector2 centre(x + 0.5f, y + 0.5f);
      const Vector2 inner(std::clamp(centre.x, radius, texture.width - radius),
                          std::clamp(centre.y, radius, texture.height - radius));
      // Signed distance from the arc, negative inside. With radius 8, pixel (0, 0) is about 10.6
      // from (8, 8), so outside is about 2.6 and alpha drops to 0. A pixel along a straight edge
      // gives -0.5 and is left alone.
      const float outside = glm::length(centre - inner) - radius;
      if (outside > -0.5f) {
        uint8_t& alpha = texture.pixels[(static_cast<size_t>(y) * texture.width + x) * 4 + 3];
        // Coverage falls from 1 to 0 over the one pixel astride the arc, and scaling the old alpha
        // preserves transparency already there.
        alpha = static_cast<uint8_t>(std::lround(alpha * std::clamp(0.5f - outside, 0.0f, 1.0f)));
      }
    }
  }
}

Result<std::string> EncodePng(const Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) {
    return Result<std::string>::Failure("the image has no pixels");
  }
  std::string png;
  // Captures nothing, so it converts to the plain function pointer stb wants; the string travels
  // through context and grows with each chunk.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, texture.width, texture.height, 4, texture.pixels.data(),
                             texture.width * 4) == 0) {
    return Result<std::string>::Failure("the image could not be encoded");
  }
  return png;
}

Result<bool> SaveTexture(const Texture& texture, const std::filesystem::path& path) {
  assert(texture.pixels.size() == static_cast<size_t>(texture.width) * texture.height * 4 &&
         "SaveTexture: pixels do not match width x height x 4");
  const auto fail = [&path](const std::string& reason) {
    Log::Warning("texture: cannot write {}: {}", path.string(), reason);
    return Result<bool>::Failure("cannot write " + path.string() + ": " + reason);
  };
  // Encoded in memory and written here, so a failure can say what the system said.
  Result<std::string> encoded = EncodePng(texture);
  if (!encoded) {
    return fail(encoded.Error());
  }
  const std::string& png = encoded.Value();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return fail(std::strerror(errno));
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Kept now because fclose may overwrite errno.
  const int writeError = errno;
  // fclose flushes what is still buffered, so a full disk may show only here. It stands first in
  // the condition so that the file is closed after a short write too.
  if (std::fclose(file) != 0 || !written) {
    return fail(std::strerror(written ? errno : writeError));
  }
  return true;
}

}  // namespace engine
