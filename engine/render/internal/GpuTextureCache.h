#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// GL textures for CPU textures, uploaded on first use (mipmapped when smooth) and kept while
// the texture lives; keyed like GpuMeshCache. Texels stay sRGB-encoded: the shaders decode
// them with the same gamma 2 as every other colour.
class GpuTextureCache {
 public:
  GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;
  ~GpuTextureCache();

  // A 1 x 1 white texture for none.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  void DropExpired();

  static GLuint Upload(const Texture& texture);

 private:
  struct Entry {
    GLuint id = 0;
    std::weak_ptr<const Texture> source;
  };

  GLuint white_ = 0;
  std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine::render_internal
