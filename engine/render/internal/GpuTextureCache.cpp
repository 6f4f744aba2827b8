#include "engine/render/internal/GpuTextureCache.h"

namespace engine::render_internal {

GpuTextureCache::GpuTextureCache() {
  Texture white;
  white.width = 1;
  white.height = 1;
  white.pixels = {255, 255, 255, 255};
  white_ = Upload(white, true);
}

GpuTextureCache::~GpuTextureCache() {
  glDeleteTextures(1, &white_);
  for (auto& [key, entry] : textures_) {
    glDeleteTextures(1, &entry.id);
  }
}

GLuint GpuTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (texture == nullptr || texture->pixels.empty()) {
    return white_;
  }
  auto found = textures_.find(texture.get());
  if (found != textures_.end()) {
    if (found->second.source.lock() == texture) {
      return found->second.id;
    }
    glDeleteTextures(1, &found->second.id);
    textures_.erase(found);
  }
  const GLuint id = Upload(*texture, true);
  textures_.emplace(texture.get(), Entry{id, texture});
  return id;
}

void GpuTextureCache::DropExpired() {
  for (auto entry = textures_.begin(); entry != textures_.end();) {
    if (entry->second.source.expired()) {
      glDeleteTextures(1, &entry->second.id);
      entry = textures_.erase(entry);
    } else {
      ++entry;
    }
  }
}

GLuint GpuTextureCache::Upload(const Texture& texture, bool srgb) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture.width, texture.height,
               0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.smooth) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear in the nearest mip level: blending two levels doubles the texels read per
    // pixel, a large share of a pixel's cost on a phone or in software GL, while the soft
    // procedural patterns show no seam where the level changes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return id;
}

}  // namespace engine::render_internal
