#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// GL textures for the scene's materials, uploaded on first use (mipmapped when smooth) and kept
// while the texture lives; keyed like GpuMeshCache. They are uploaded as sRGB, so the sampler
// decodes texels to linear light (and mipmaps average in linear light) for the shaders.
class GpuTextureCache {
 public:
  GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;
  ~GpuTextureCache();

  // A 1 x 1 white texture for none.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  void DropExpired();

  // Without srgb the texels reach the shader as stored: what the user interface's quads and the
  // overlay font, which blend in the framebuffer's sRGB values, want.
  static GLuint Upload(const Texture& texture, bool srgb = false);

 private:
  struct Entry {
    GLuint id = 0;
    std::weak_ptr<const Texture> source;
  };

  GLuint white_ = 0;
  std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine::render_internal
