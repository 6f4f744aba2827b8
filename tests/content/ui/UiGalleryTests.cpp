/*
 * Tests the interface gallery: its icon set, its touch controls, its layout on three screen shapes
 * and its drawn picture. The layout tests step the world once and then compare boxes in canvas
 * units, with ExpectInside walking down the widgets. The screen tests render to an offscreen
 * screen and are skipped where none can be opened.
 */
#include <ostream>
#include <string>
#include <vector>

#include "support/CanvasBoxes.h"
#include "support/OffscreenScreen.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/ui/IconSet.h"
#include "content/ui/TouchControlsLayout.h"
#include "content/ui/UiGalleryScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiAtlas.h"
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
  // An unknown name gives an empty sprite, which is also what makes the loop above a real check.
  EXPECT_TRUE(icons.Get("no such icon").empty());
}

TEST_F(UiGalleryTest, TheLeftHandedLayoutMirrorsTheControls) {
  engine::Node& canvas = world.CreateNode("Canvas");
  testing_support::AddAwake<engine::Canvas>(canvas);
  // Both layouts are built on the same canvas, so their positions can be compared directly.
  engine::TouchControls& right = testing_support::Built(
      [&] { return &content::BuildTouchControls(canvas, {.leftHanded = false}); });
  engine::TouchControls& left = testing_support::Built(
      [&] { return &content::BuildTouchControls(canvas, {.leftHanded = true}); });
  // Positions are read only after a step, so that the layout has been worked out.
  world.Step(1.0 / 60.0);
  for (const char* action : {"fire", "jump", "pause"}) {
    const auto* a = right.FindButton(action)->GetComponent<engine::RectTransform>();
    const auto* b = left.FindButton(action)->GetComponent<engine::RectTransform>();
    // Mirrored about the middle of a canvas 1280 wide: a button centred at x = 1180 in one layout
    // must be at 100 in the other, at the same height.
    EXPECT_NEAR(a->LocalToCanvas({0, 0}).x, 1280.0f - b->LocalToCanvas({0, 0}).x, 1e-3f) << action;
    EXPECT_NEAR(a->LocalToCanvas({0, 0}).y, b->LocalToCanvas({0, 0}).y, 1e-3f) << action;
  }
}

using testing_support::CanvasBox;
using testing_support::Inside;
using testing_support::Overlap;

// Every widget below `node` lies inside `bounds`, except the rows a scrolling list clips.
void ExpectInside(const engine::Node& node, const engine::UiRect& bounds, const std::string& in) {
  if (node.GetComponent<engine::ScrollRect>() != nullptr) {
    return;
  }
  for (size_t index = 0; index < node.ChildCount(); ++index) {
    const engine::Node& child = node.Child(index);
    // A child that is switched off or has no rectangle is passed over together with everything
    // below it.
    if (const auto* rect = child.GetComponent<engine::RectTransform>();
        rect != nullptr && child.activeSelf()) {
      EXPECT_TRUE(Inside(CanvasBox(*rect), bounds)) << child.name() << " sticks out of " << in;
      // The bounds stay those of the outermost part, so a deeply nested widget is measured against
      // the part and not against its direct parent.
      ExpectInside(child, bounds, in);
    }
  }
}

struct Screen {
  const char* name;
  int width;
  int height;
  // GoogleTest finds this by its name and prints the screen's name for a failing parameter.
  friend void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
};

class UiGalleryLayoutTest : public UiGalleryTest, public ::testing::WithParamInterface<Screen> {};

// The panels, the list and the popup lie on the screen, each holding its widgets inside it,
// and none covers the stick or a button of the on-screen controls; the icons and the flags each
// fit their own grid.
TEST_P(UiGalleryLayoutTest, EveryPartFitsTheScreenClearOfTheControls) {
  // The size is set before the scene is built and stepped, so the layout is worked out for the
  // screen under test.
  engine::Renderer::Of(world).SetScreenSize(GetParam().width, GetParam().height);
  content::BuildUiGalleryScene(world);
  world.Step(1.0 / 60.0);
  engine::Node& canvasNode = *world.FindNode("Canvas");
  const engine::UiRect screen = canvasNode.GetComponent<engine::Canvas>()->rect();
  const engine::Node& touch = *canvasNode.FindChild("TouchControls");
  // The stick counts by its visible base, not by the whole StickArea around it; the buttons are
  // then picked out by the prefix of their names.
  std::vector<engine::UiRect> controls{
      CanvasBox(*touch.FindChild("StickArea/Base")->GetComponent<engine::RectTransform>())};
  for (size_t index = 0; index < touch.ChildCount(); ++index) {
    if (touch.Child(index).name().starts_with("Button_")) {
      controls.push_back(CanvasBox(*touch.Child(index).GetComponent<engine::RectTransform>()));
    }
  }
  const engine::Node& content = *canvasNode.FindChild("Content");
  // Walks the direct children of Content, so a part added there is checked without a change here.
  // Each must carry a RectTransform.
  for (size_t index = 0; index < content.ChildCount(); ++index) {
    const engine::Node& part = content.Child(index);
    const engine::UiRect box = CanvasBox(*part.GetComponent<engine::RectTransform>());
    EXPECT_TRUE(Inside(box, screen)) << part.name() << " is off the screen";
    for (const engine::UiRect& control : controls) {
      EXPECT_FALSE(Overlap(box, control))
          << part.name() << " covers a control at " << control.x << ", " << control.y;
    }
    ExpectInside(part, box, part.name());
  }
  // Each grid of pictures holds all of its own, so that no icon lies under the flags.
  const auto gridBox = [&](const char* path) {
    // The path starts at Content. Checking that the pictures lie inside their grid is what lets
    // the overlap of the two grid boxes stand for the pictures themselves.
    const engine::Node& grid = *content.FindChild(path);
    const engine::UiRect box = CanvasBox(*grid.GetComponent<engine::RectTransform>());
    ExpectInside(grid, box, path);
    return box;
  };
  EXPECT_FALSE(Overlap(gridBox("Icons/IconGrid"), gridBox("Icons/FlagGrid")));
}

INSTANTIATE_TEST_SUITE_P(Screens, UiGalleryLayoutTest,
                         ::testing::Values(Screen{"reference", 1280, 720},
                                           Screen{"wide", 2340, 1080}, Screen{"square", 1024, 768}),
                         [](const auto& param) { return std::string(param.param.name); });

// The gallery built and drawn twice on a real screen.
class UiGalleryScreenTest : public UiGalleryTest {
 protected:
  void SetUp() override {
    if (!screen_.ok()) {
      // A skip in SetUp also keeps the test's body from running, so the tests below may use the
      // screen without asking again.
      GTEST_SKIP() << screen_.failure();
    }
    testing_support::Built(world, [&] { content::BuildUiGalleryScene(world); });
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
  }

  testing_support::OffscreenScreen screen_{world, 1280, 720};
};

TEST_F(UiGalleryScreenTest, TheGalleryDraws) {
  // Widgets have to share batches: a change that splits the drawing into more than four fails
  // here, even if the picture looks right.
  EXPECT_LE(engine::UiSystem::Of(world).drawList().batches().size(), 4u);
  EXPECT_GT(screen_.Shoot("ui-gallery").width, 0);
}

// Every icon, flag, skin and text of the set is painted again from its painter after a
// low-memory report; the screen must not change by a shade.
TEST_F(UiGalleryScreenTest, TheGalleryLooksTheSameWhenTheAtlasIsPaintedAgain) {
  const engine::Texture before = screen_.Shoot("ui-gallery-before-low-memory");

  world.ReportLowMemory();
  // Shows that the atlas really let go of its pixels; otherwise the two shots would match without
  // anything having been painted again.
  ASSERT_EQ(engine::UiAtlas::Shared().pixelBytes(), 0u);
  world.Step(1.0 / 60.0);
  const engine::Texture after = screen_.Shoot("ui-gallery-after-low-memory");
  // The loop below indexes both shots by the length of the first, so the sizes must agree before
  // it runs.
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  size_t differing = 0;
  for (size_t index = 0; index < before.pixels.size(); ++index) {
    // Differences are counted and reported once at the end, in place of a failure for each pixel.
    differing += before.pixels[index] != after.pixels[index] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
