#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// GL textures for CPU textures, uploaded on first use (sRGB, mipmapped when smooth) and kept
// while the texture lives; keyed like GpuMeshCache.
class GpuTextureCache {
 public:
  GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;
  ~GpuTextureCache();

  // A 1 x 1 white texture for none.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  void DropExpired();

  // Uploads RGBA8 pixels; `srgb` decodes colour on sampling (not for masks like the font).
  static GLuint Upload(const Texture& texture, bool srgb);

 private:
  struct Entry {
    GLuint id = 0;
    std::weak_ptr<const Texture> source;
  };

  GLuint white_ = 0;
  std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine::render_internal
