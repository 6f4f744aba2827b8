/*
 * Creates and frees the framebuffers the renderer draws into off screen, with their attachments.
 * Ensure does nothing while the size stays the same; otherwise it frees the old objects and builds
 * new ones, leaving the new framebuffer bound. Since it binds only when it rebuilds, callers must
 * bind the framebuffer themselves before drawing.
 */
#include "engine/render/internal/RenderTargets.h"

namespace engine::render_internal {
namespace {

// One level, bilinear, clamped at the edges; left bound.
GLuint NewFilteredTexture(GLenum format, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // This storage cannot be resized afterwards, so a new size needs a new texture.
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

ShadowMapTarget::~ShadowMapTarget() {
  Free();
}

void ShadowMapTarget::Ensure(int resolution) {
  if (resolution == resolution_) {
    return;
  }
  Free();
  // Set after Free, which resets it to 0.
  resolution_ = resolution;
  depthTexture_ = NewFilteredTexture(GL_DEPTH_COMPONENT24, resolution, resolution);
  // Acts on the depth texture that NewFilteredTexture left bound. With comparison on, a lookup
  // returns how much of the filter passes, not a depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  // There is no colour attachment, so colour writes and reads are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void ShadowMapTarget::Free() {
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depthTexture_);
  }
  framebuffer_ = 0;
  depthTexture_ = 0;
  resolution_ = 0;
}

SceneTarget::~SceneTarget() {
  Free();
}

void SceneTarget::Ensure(int width, int height) {
  if (width == width_ && height == height_) {
    return;
  }
  Free();
  width_ = width;
  height_ = height;
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  copy_ = NewFilteredTexture(GL_RGBA8, width, height);
}

// Needs an earlier Ensure. It changes only the read framebuffer, not the draw one, and leaves the
// copy bound on the active texture unit.
GLuint SceneTarget::CopyToTexture() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindTexture(GL_TEXTURE_2D, copy_);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
  return copy_;
}

void SceneTarget::Free() {
  // Zero means nothing was built; resetting the sizes makes the next Ensure build again.
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &copy_);
  }
  framebuffer_ = colour_ = depth_ = copy_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine::render_internal
