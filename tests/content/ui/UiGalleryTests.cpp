#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/ui/IconSet.h"
#include "content/ui/TouchControlsLayout.h"
#include "content/ui/UiGalleryScene.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

class UiGalleryTest : public testing_support::WorldTest {};

TEST_F(UiGalleryTest, TheSetHasEveryIconAndTwoDozenFlags) {
  const content::IconSet& icons = content::IconSet::Shared();
  for (const char* name :
       {"cash",     "gold",     "lock",      "medkit",   "grenade",   "pause",     "play",
        "settings", "sound_on", "sound_off", "music_on", "music_off", "back",      "star",
        "calendar", "gift",     "video",     "trophy",   "skull",     "crosshair", "panel"}) {
    EXPECT_FALSE(icons.Get(name).empty()) << name;
  }
  EXPECT_GE(icons.flagNames().size(), 24u);
  EXPECT_TRUE(icons.Get("no such icon").empty());
}

TEST_F(UiGalleryTest, TheLeftHandedLayoutMirrorsTheControls) {
  engine::Node& canvas = world.CreateNode("Canvas");
  testing_support::AddAwake<engine::Canvas>(canvas);
  engine::TouchControls& right = testing_support::Built(
      [&] { return &content::BuildTouchControls(canvas, {.leftHanded = false}); });
  engine::TouchControls& left = testing_support::Built(
      [&] { return &content::BuildTouchControls(canvas, {.leftHanded = true}); });
  world.Step(1.0 / 60.0);
  for (const char* action : {"fire", "jump", "pause"}) {
    const auto* a = right.FindButton(action)->GetComponent<engine::RectTransform>();
    const auto* b = left.FindButton(action)->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(a->LocalToCanvas({0, 0}).x, 1280.0f - b->LocalToCanvas({0, 0}).x, 1e-3f) << action;
    EXPECT_NEAR(a->LocalToCanvas({0, 0}).y, b->LocalToCanvas({0, 0}).y, 1e-3f) << action;
  }
}

TEST_F(UiGalleryTest, TheGalleryDraws) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Result<std::unique_ptr<engine::Window>> window = engine::Window::Create();
  if (!window) {
    GTEST_SKIP() << window.Error();
  }
  const engine::PixelSize size = window.Value()->drawableSize();
  engine::Result<engine::GlRenderer*> renderer =
      engine::GlRenderer::Install(world, size.width, size.height);
  ASSERT_TRUE(renderer.Ok());
  testing_support::Built(world, [&] { content::BuildUiGalleryScene(world); });
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  EXPECT_LE(engine::UiSystem::Of(world).drawList().batches().size(), 4u);
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder.path() / "ui-gallery.png";
  EXPECT_TRUE(renderer.Value()->SaveScreenshot(file).Ok());
  if (const char* keep = std::getenv("SKIRMISH_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  world.services().Remove<engine::Renderer>();
}

}  // namespace
