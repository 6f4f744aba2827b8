#pragma once

#include <string>

#include "GlTestContext.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/Result.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace testing_support {

// A world drawn by the real GL renderer into a hidden Width x Height window that the whole suite
// shares. Without GL the tests skip: a derived SetUp returns when IsSkipped() after calling this
// one.
template <int Width, int Height>
class GlRendererTest : public WorldTest {
 protected:
  static void SetUpTestSuite() { context_ = new GlTestContext(Width, Height); }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }

  void SetUp() override {
    if (!context_->ok()) {
      GTEST_SKIP() << "no GL to render with: " << context_->failure();
    }
    context_->MakeCurrent();
    engine::Result<engine::GlRenderer*> installed =
        engine::GlRenderer::Install(world, context_->width(), context_->height());
    ASSERT_TRUE(installed.Ok()) << installed.Error();
    renderer = installed.Value();
  }

  // Steps one frame (which draws it) and reads it back, saved as `name`.png.
  engine::Texture Shoot(const std::string& name) {
    world.Step(kStep);
    return ShootFrame(*renderer, folder.path(), name);
  }

  engine::GlRenderer* renderer = nullptr;
  TempFolder folder;

 private:
  inline static GlTestContext* context_ = nullptr;
};

}  // namespace testing_support
