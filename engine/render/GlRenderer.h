#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace engine {

// The OpenGL ES 3.0 forward renderer. It needs only a current GL context (ES 3.0, or desktop
// GL with ES 3.0 compatibility) and the drawable's size; it draws into the context's default
// framebuffer and leaves swapping to the window. The context must stay current, and alive,
// for as long as the renderer lives: destroy the world (or remove the renderer) first.
class GlRenderer : public Renderer {
 public:
  // Builds the shaders and installs the renderer as the world's, replacing any other (whose
  // settings it keeps). Fails, with one log line, when no context is current or a shader
  // does not build.
  static Result<GlRenderer*> Install(World& world, int drawableWidth, int drawableHeight);

  explicit GlRenderer(World& world);
  ~GlRenderer() override;

  // Reads back the window's framebuffer as it is now.
  Result<bool> SaveScreenshot(const std::filesystem::path& path) override;
  // Waits until the GPU has carried out every draw so far: for timing frames.
  void Finish();

 protected:
  void Draw(const FramePlan& plan, RenderStats& stats) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
