/*
 * Checks when the sniper's scope picture appears, how it fades, what takes it away and how it
 * fills screens of different sizes. The fixture builds the player in SetUp, and ScopeIn brings the
 * picture fully up for the tests that start from there. Aim input goes through the controls to the
 * sights, whose throughScope tells when the overlay should show. The tests then read the overlay's
 * alpha, the state of its canvas and the quads in the UI draw list.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kit/player/PlayerFixture.h"
#include "kit/weapons/Ironsights.h"
#include "kit/weapons/ScopeOverlay.h"

namespace testing_support {
namespace {

class ScopeOverlayTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    BuildPlayer();
  }

  kit::ScopeOverlay& scope() { return *rig.scope; }
  kit::Ironsights& sights() { return *rig.player->GetComponent<kit::Ironsights>(); }
  engine::Node& scopeCanvas() { return *rig.scope->node().FindChild("ScopeCanvas"); }
  // Asks whether the canvas is active, which changes at once; QuadsDrawn reads the draw list
  // instead.
  bool Drawn() { return scopeCanvas().GetComponent<engine::Canvas>()->IsActiveAndEnabled(); }
  size_t QuadsDrawn() { return engine::UiSystem::Of(world).drawList().quadCount(); }

  // Aims the sniper until the scope's picture is fully up.
  void ScopeIn() {
    Hold(kSniper);
    controls().aimHeld = true;
    StepFrames(30);
    // Checked here so that a test about hiding can't start from a picture that never came up.
    ASSERT_FLOAT_EQ(scope().alpha(), 1.0f);
  }
};

TEST_F(ScopeOverlayTest, ComesUpOnlyOnceTheScopeIsFullyAimedAndFadesInABlink) {
  Hold(kSniper);
  EXPECT_FALSE(Drawn());
  EXPECT_EQ(QuadsDrawn(), 0u);

  // While the rifle rises to the eye the view is still the world's.
  controls().aimHeld = true;
  int raising = 0;
  // The limit of 60 frames ends the loop if the scope is never reached, and the assertion after it
  // then fails.
  for (; !sights().throughScope && raising < 60; ++raising) {
    EXPECT_FALSE(Drawn()) << "frame " << raising << " of the raise";
    StepFrames(1);
  }
  ASSERT_TRUE(sights().throughScope);
  EXPECT_GT(raising, 1);

  // The first frame through the scope shows it, part faded in; 0.08 s later it is opaque.
  EXPECT_TRUE(Drawn());
  EXPECT_GT(scope().alpha(), 0.0f);
  EXPECT_LT(scope().alpha(), 1.0f);
  StepFrames(1);
  EXPECT_GT(QuadsDrawn(), 0u);
  // With the first frame through the scope and the one above these make 5 frames, about 0.083 s,
  // just over the 0.08 s of the fade.
  StepFrames(3);
  EXPECT_FLOAT_EQ(scope().alpha(), 1.0f);
}

// Declared ahead because TakeAway's function takes this class by reference, while the class itself
// needs TakeAway as its parameter type.
class ScopeTakeAwayTest;

struct TakeAway {
  const char* name;
  std::function<void(ScopeTakeAwayTest&)> act;
  // For a fade this is 5, since 0.08 s are 4.8 frames.
  int framesToHide;  // 0: gone before the next frame

  // GoogleTest finds this by argument type and prints the name in its messages instead of the raw
  // bytes of the struct.
  friend void PrintTo(const TakeAway& way, std::ostream* out) { *out << way.name; }
};

// The ways are public static members so that the table below can name them, yet as members they
// may still use the fixture's protected parts.
class ScopeTakeAwayTest : public ScopeOverlayTest, public ::testing::WithParamInterface<TakeAway> {
 public:
  static void LetGoOfAim(ScopeTakeAwayTest& test) { test.controls().aimHeld = false; }
  static void SwitchToThePistol(ScopeTakeAwayTest& test) {
    ASSERT_TRUE(test.weapons().RequestSwitch(kPistol + 1));
  }
  static void Die(ScopeTakeAwayTest& test) {
    test.rig.fps->ApplyDamage(500.0f, {0.0f, 0.0f, 0.0f});
  }
  static void DisableTheOverlay(ScopeTakeAwayTest& test) { test.scope().SetEnabled(false); }
  static void DisableTheSights(ScopeTakeAwayTest& test) { test.sights().SetEnabled(false); }
  static void DeactivateThePlayer(ScopeTakeAwayTest& test) { test.rig.player->SetActive(false); }
};

// The aim stays held: whatever took the scope away, it must not come back by itself (the
// pistol, for one, ends up aimed but has no scope).
TEST_P(ScopeTakeAwayTest, HidesThePictureAndKeepsItHidden) {
  ScopeIn();
  GetParam().act(*this);
  if (GetParam().framesToHide == 0) {
    EXPECT_FALSE(Drawn());
  } else {
    // After 4 of the 5 frames, about 0.067 s, the picture must still be there; the next frame ends
    // the fade.
    StepFrames(GetParam().framesToHide - 1);
    EXPECT_TRUE(Drawn()) << "fades out, not cut";
    StepFrames(1);
    EXPECT_FALSE(Drawn());
  }
  // Two more seconds give a finished weapon switch, or the aim still held, time to bring the
  // picture back by mistake.
  StepFrames(120);
  EXPECT_FALSE(Drawn());
  EXPECT_FLOAT_EQ(scope().alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScopeTakeAwayTest,
    ::testing::Values(TakeAway{"LetGoOfAim", ScopeTakeAwayTest::LetGoOfAim, 5},
                      TakeAway{"SwitchToThePistol", ScopeTakeAwayTest::SwitchToThePistol, 5},
                      TakeAway{"Die", ScopeTakeAwayTest::Die, 5},
                      TakeAway{"DisableTheSights", ScopeTakeAwayTest::DisableTheSights, 5},
                      TakeAway{"DisableTheOverlay", ScopeTakeAwayTest::DisableTheOverlay, 0},
                      TakeAway{"DeactivateThePlayer", ScopeTakeAwayTest::DeactivateThePlayer, 0}),
    [](const ::testing::TestParamInfo<TakeAway>& shown) { return shown.param.name; });

// The aim is held throughout, so enabling the overlay again is enough, and five frames cover the
// 0.08 s fade.
TEST_F(ScopeOverlayTest, ComesBackWhenReenabledWhileStillAimed) {
  ScopeIn();
  scope().SetEnabled(false);
  StepFrames(10);
  scope().SetEnabled(true);
  StepFrames(5);
  EXPECT_TRUE(Drawn());
  EXPECT_FLOAT_EQ(scope().alpha(), 1.0f);
}

struct Screen {
  int width;
  int height;
};

class ScopeScreenTest : public ScopeOverlayTest, public ::testing::WithParamInterface<Screen> {};

// On any screen the lens is as tall as the screen's shorter side, the black reaches every
// edge, and each reticle line is a whole number of pixels wide.
TEST_P(ScopeScreenTest, FillsTheScreenWithSharpLines) {
  const Screen screen = GetParam();
  // Set before aiming, so that the picture comes up at this size.
  engine::Renderer::Of(world).SetScreenSize(screen.width, screen.height);
  ScopeIn();
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);

  engine::Node& lens = *scopeCanvas().FindChild("Lens");
  const auto* lensRect = lens.GetComponent<engine::RectTransform>();
  const engine::Vector2 bottomLeft = lensRect->LocalToScreen(lensRect->rect().min());
  const engine::Vector2 topRight = lensRect->LocalToScreen(lensRect->rect().max());
  // Screen y grows downwards, so the bottom corner has the larger value. At 2532 by 1170 the lens
  // is 1170 pixels tall and centred on x = 1266.
  EXPECT_NEAR(bottomLeft.y - topRight.y, std::min(width, height), 0.5f);
  EXPECT_NEAR((bottomLeft.x + topRight.x) * 0.5f, width * 0.5f, 0.5f);

  // Every point of the screen's rim outside the lens's square is under a black bar.
  for (const engine::Vector2 point :
       {engine::Vector2(1.0f, 1.0f), engine::Vector2(width - 1.0f, 1.0f),
        engine::Vector2(1.0f, height - 1.0f), engine::Vector2(width - 1.0f, height - 1.0f),
        engine::Vector2(1.0f, height * 0.5f), engine::Vector2(width - 1.0f, height * 0.5f)}) {
    // One bar over the point is enough. At 1280 by 720 the lens spans x from 280 to 1000, so the
    // points at x = 1 and x = 1279 need the bars.
    bool covered = false;
    for (size_t index = 0; index < lens.ChildCount(); ++index) {
      engine::Node& child = lens.Child(index);
      covered =
          covered || (child.name() == "Beyond" &&
                      child.GetComponent<engine::RectTransform>()->ContainsScreenPoint(point));
    }
    EXPECT_TRUE(covered) << point.x << ", " << point.y;
  }

  // Sizes are in canvas units; the canvas scale turns them into pixels.
  const float pixelsPerUnit = scopeCanvas().GetComponent<engine::Canvas>()->scale();
  int lines = 0;
  for (size_t index = 0; index < lens.ChildCount(); ++index) {
    engine::Node& child = lens.Child(index);
    if (child.name() != "Line") {
      continue;
    }
    ++lines;
    const engine::Vector2 size = child.GetComponent<engine::RectTransform>()->size();
    // The shorter side is the line's thickness, whether it runs across or up and down.
    const float across = std::min(size.x, size.y) * pixelsPerUnit;
    // The lower limit is needed because a line of zero width would also pass as a whole number.
    EXPECT_GE(across, 1.0f - 1e-3f);
    EXPECT_NEAR(across, std::round(across), 1e-3f);
  }
  // Keeps the test from passing when the loop has found few lines or none to measure.
  EXPECT_GT(lines, 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScopeScreenTest,
                         ::testing::Values(Screen{1280, 720}, Screen{2532, 1170}, Screen{1024, 768},
                                           Screen{640, 360}),
                         [](const ::testing::TestParamInfo<Screen>& shown) {
                           return std::to_string(shown.param.width) + "x" +
                                  std::to_string(shown.param.height);
                         });

}  // namespace
}  // namespace testing_support
