#pragma once

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace testing_support {

// A renderer that draws pictures (into nothing), for what a world does only for one that
// draws; a world has the headless one by default. Install it with
// `world.services().Provide<engine::Renderer>(std::make_unique<PictureRenderer>(world))`.
class PictureRenderer : public engine::Renderer {
 public:
  using Renderer::Renderer;
  engine::Result<bool> SaveScreenshot(const std::filesystem::path&) override {
    return engine::Result<bool>::Failure("keeps no pictures");
  }

 protected:
  void Draw(const engine::FramePlan&, engine::RenderStats&) override {}
};

}  // namespace testing_support
