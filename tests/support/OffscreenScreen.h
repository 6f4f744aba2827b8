#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "support/Screenshot.h"
#include "support/TempFolder.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace testing_support {

// A window of SDL's offscreen driver with the GL renderer installed in a world, for tests that
// draw real frames and read them back. Without GL it is not ok() and says why: skip then.
// With SKIRMISH_SCREENSHOT_DIR set, every frame shot is also kept there (ShootFrame).
class OffscreenScreen {
 public:
  OffscreenScreen(engine::World& world, int width, int height) : world_(world) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    engine::Result<std::unique_ptr<engine::Window>> created = engine::Window::Create(settings);
    if (!created) {
      failure_ = created.Error();
      return;
    }
    window_ = std::move(created.Value());
    const engine::PixelSize drawable = window_->drawableSize();
    engine::Result<engine::GlRenderer*> installed =
        engine::GlRenderer::Install(world, drawable.width, drawable.height);
    if (!installed) {
      failure_ = installed.Error();
      return;
    }
    renderer_ = installed.Value();
    engine::Input::Of(world).SetScreenSize(
        {static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
  }
  // The renderer's GL objects go while the context is still current.
  ~OffscreenScreen() {
    if (renderer_ != nullptr) {
      world_.services().Remove<engine::Renderer>();
    }
  }
  OffscreenScreen(const OffscreenScreen&) = delete;
  OffscreenScreen& operator=(const OffscreenScreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& failure() const { return failure_; }
  engine::GlRenderer& renderer() { return *renderer_; }

  // The frame last drawn, saved as `name`.png and read back.
  engine::Texture Shoot(const std::string& name) {
    return ShootFrame(*renderer_, folder_.path(), name);
  }

 private:
  engine::World& world_;
  std::unique_ptr<engine::Window> window_;
  engine::GlRenderer* renderer_ = nullptr;
  std::string failure_;
  TempFolder folder_;
};

}  // namespace testing_support
