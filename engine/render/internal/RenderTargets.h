#pragma once

#include "engine/render/internal/Gl.h"

namespace engine::render_internal {

// The sun's depth map, sampled with hardware comparison (bilinear: 2 x 2 filtering per tap).
class ShadowMapTarget {
 public:
  ShadowMapTarget() = default;
  ShadowMapTarget(const ShadowMapTarget&) = delete;
  ShadowMapTarget& operator=(const ShadowMapTarget&) = delete;
  ~ShadowMapTarget();

  // Makes the map `resolution` texels on a side, if it is not already.
  void Ensure(int resolution);
  GLuint framebuffer() const { return framebuffer_; }
  GLuint depthTexture() const { return depthTexture_; }
  int resolution() const { return resolution_; }

 private:
  void Free();

  GLuint framebuffer_ = 0;
  GLuint depthTexture_ = 0;
  int resolution_ = 0;
};

// Where the scene is drawn when it is not drawn straight to the window: at a reduced render
// scale, or when the window has no depth buffer. Its colour is then copied into a texture that
// UpscalePass stretches over the window. Sampling a copy rather than drawing the scene into a
// texture and sampling that: on llvmpipe the second cost as much as the blit it replaced,
// while the copy is a memcpy. On a GPU the copy is a few hundredths of a millisecond.
class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  void Ensure(int width, int height);
  GLuint framebuffer() const { return framebuffer_; }
  // Copies the scene drawn into the texture to sample; returns that texture.
  GLuint CopyToTexture();

 private:
  void Free();

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  GLuint copy_ = 0;  // the colour's copy, to sample
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::render_internal
