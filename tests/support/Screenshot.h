#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Result.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace testing_support {

// The running test's name, with "-label" after it when a test shoots more than one frame.
inline std::string ShotName(const std::string& label = "") {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test->name()) + (label.empty() ? "" : "-" + label);
}

// The frame `renderer` drew last, saved as `name`.png in `folder` and read back. With
// SKIRMISH_SCREENSHOT_DIR set, the picture is kept there too, to look at. A frame that cannot be
// saved or read back fails the test and comes back as an empty texture.
inline engine::Texture ShootFrame(engine::GlRenderer& renderer, const std::filesystem::path& folder,
                                  const std::string& name) {
  const std::filesystem::path file = folder / (name + ".png");
  const engine::Result<bool> saved = renderer.SaveScreenshot(file);
  if (!saved) {
    ADD_FAILURE() << "no screenshot " << file << ": " << saved.Error();
    return {};
  }
  if (const char* keep = std::getenv("SKIRMISH_SCREENSHOT_DIR"); keep != nullptr) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  engine::Result<engine::Texture> image = engine::LoadTexture(file);
  if (!image) {
    ADD_FAILURE() << image.Error();
    return {};
  }
  return std::move(image.Value());
}

}  // namespace testing_support
