/*
 * Puts the house network's views on screen and works them as a player would, with keys, mouse and
 * finger events fed to the input. World steps move the advert's clock and its buttons, while the
 * rewarded and closed events arrive through the SDK's thread. The helpers therefore step frames
 * first and then wait for the SDK to be idle, and counters are read after that.
 */
#include <atomic>

#include "support/ScriptedAdNetwork.h"
#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/AdBanner.h"
#include "engine/ads/AdInterstitial.h"
#include "engine/ads/AdRewardedVideo.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/HouseBannerAd.h"
#include "engine/ads/HouseFullScreenAd.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::FingerAction;
using engine::HouseFullScreenAd;
using engine::Vector2;

// The house network's adverts on a 1280×720 screen, loading at once, closable after 3 s, the
// video 10 s long.
class HouseAdvertViewTest : public testing_support::WorldTest {
 protected:
  HouseAdvertViewTest() {
    engine::HouseAdSettings settings;
    settings.loadDelaySeconds = 0.0;
    // With no interval, a test can show one interstitial straight after another.
    settings.interstitialIntervalSeconds = 0.0;
    engine::AdsSdk::Install(world, std::make_unique<engine::HouseAdNetwork>(
                                       settings, std::vector<engine::HouseAdvert>{}));
  }

  engine::Input& input() { return engine::Input::Of(world); }
  bool showing() { return engine::AdsSdk::Of(world).IsShowingFullScreen(); }
  // Dereferences the search result, so call it while a full-screen advert is up.
  HouseFullScreenAd& view() { return *world.FindComponent<HouseFullScreenAd>(); }

  // Loads the shared video, counting its rewarded and closed events, and shows it.
  void ShowVideo() {
    // The video is shared and the handlers stay on it. Calling this twice in a test would count
    // each event double, so a second showing has to load and show by hand.
    engine::AdRewardedVideo& video = engine::AdRewardedVideo::Instance();
    video.onRewarded.Add([this] { ++rewarded; });
    video.onClosed.Add([this] { ++closed; });
    video.Load({}, "video");
    testing_support::SettleAdverts(world);
    video.Show();
    StepFrames(1);
    // A failed ASSERT leaves this helper but not the test that called it; the same holds for the
    // helpers below.
    ASSERT_TRUE(showing());
  }

  // Runs unscaled time on in quarter seconds (the advert's clock), then lets the SDK deliver.
  void WaitReal(double seconds) {
    // Give multiples of 0.25: 2.75 runs eleven steps, while 0.3 would run two and so wait 0.5 s.
    // The small tolerance stops rounding from adding a step.
    for (double waited = 0.0; waited < seconds - 1e-9; waited += 0.25) {
      world.Step(0.25);
    }
    ASSERT_TRUE(engine::AdsSdk::Of(world).WaitUntilIdle());
  }

  Vector2 CloseButtonCentre() {
    // The rect is in the button's own space; input events carry screen positions, hence the
    // conversion.
    engine::RectTransform& close = view().closeButton();
    return close.LocalToScreen(close.rect().center());
  }

  void Tap(Vector2 at, bool finger) {
    if (finger) {
      input().Feed(engine::FingerEvent{7, FingerAction::Down, at});
      // A frame between press and release lets the interface see them as separate states.
      StepFrames(1);
      input().Feed(engine::FingerEvent{7, FingerAction::Up, at});
    } else {
      input().Feed(engine::MouseButtonEvent{engine::MouseButton::Left, true, at});
      StepFrames(1);
      input().Feed(engine::MouseButtonEvent{engine::MouseButton::Left, false, at});
    }
    StepFrames(2);
    ASSERT_TRUE(engine::AdsSdk::Of(world).WaitUntilIdle());
  }

  // Atomic because the handlers add to them on the SDK's thread while the test reads them on its
  // own.
  std::atomic<int> rewarded = 0;
  std::atomic<int> closed = 0;
};

TEST_F(HouseAdvertViewTest, PausesTheGameAndTakesAllInputThenPutsEverythingBack) {
  // An unusual scale, so that putting back the old value cannot be mistaken for a reset to 1.
  world.clock().SetTimeScale(0.37);
  input().SetCursorLockMode(engine::CursorLockMode::Locked);
  input().SetCursorVisible(false);
  input().Feed(engine::KeyEvent{engine::KeyCode::W, true});
  ShowVideo();

  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_FALSE(input().GetKey(engine::KeyCode::W)) << "a key held before is let go";
  input().Feed(engine::KeyEvent{engine::KeyCode::Space, true});
  input().Feed(engine::MouseMotionEvent{{40.0f, 0.0f}, std::nullopt});
  StepFrames(1);
  EXPECT_FALSE(input().GetKey(engine::KeyCode::Space)) << "the advert takes the keys";
  EXPECT_EQ(input().GetAxis("Mouse X"), 0.0f) << "and the mouse";
  EXPECT_EQ(input().cursorLockMode(), engine::CursorLockMode::None);
  EXPECT_TRUE(input().cursorVisible());

  // Escape obeys the same three-second delay as the close button, so the wait comes first.
  WaitReal(3.0);
  input().Feed(engine::KeyEvent{engine::KeyCode::Escape, true});
  StepFrames(2);
  EXPECT_FALSE(showing());
  EXPECT_EQ(world.clock().timeScale(), 0.37);
  EXPECT_EQ(input().cursorLockMode(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(input().cursorVisible());
  input().Feed(engine::KeyEvent{engine::KeyCode::Space, true});
  StepFrames(1);
  EXPECT_TRUE(input().GetKey(engine::KeyCode::Space)) << "the game has its keys again";
}

TEST_F(HouseAdvertViewTest, TheCloseButtonWorksOnceShownWithTheMouseOrAFinger) {
  for (const bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    engine::AdInterstitial interstitial("interstitial");
    interstitial.onClosed.Add([this] { ++closed; });
    interstitial.Load({});
    testing_support::SettleAdverts(world);
    interstitial.Show();
    StepFrames(1);
    // Read while the button is still hidden, so that the early tap lands exactly where the button
    // will appear.
    const Vector2 close = CloseButtonCentre();
    EXPECT_FALSE(view().closeButtonShown());
    EXPECT_EQ(view().countdownText(), "Close in 3");

    // With the frame after Show and the three in Tap, the advert is about 2.82 s old when the tap
    // is over, still short of 3. The next 0.25 s takes it to about 3.07.
    WaitReal(2.75);
    Tap(close, finger);
    EXPECT_TRUE(showing()) << "must not close before its close button shows";
    WaitReal(0.25);
    ASSERT_TRUE(view().closeButtonShown());
    Tap(close + Vector2(0.0f, 200.0f), finger);
    EXPECT_TRUE(showing()) << "a tap beside the button does nothing";
    // Finger and mouse both press on the button and both let go away from it. A click needs press
    // and release on the same button, so neither may close the advert.
    input().Feed(engine::FingerEvent{8, FingerAction::Down, close});
    input().Feed(engine::MouseButtonEvent{engine::MouseButton::Left, true, close});
    StepFrames(1);
    input().Feed(engine::FingerEvent{8, FingerAction::Up, {100.0f, 600.0f}});
    input().Feed(
        engine::MouseButtonEvent{engine::MouseButton::Left, false, Vector2(100.0f, 600.0f)});
    StepFrames(2);
    EXPECT_TRUE(showing()) << "pressed on it but let go elsewhere";

    Tap(close, finger);
    EXPECT_FALSE(showing());
    EXPECT_EQ(closed, 1);
    // Reset so that the finger's pass also expects exactly one closing.
    closed = 0;
  }
}

// On a phone the close button keeps clear of the rounded corners and the notch.
TEST_F(HouseAdvertViewTest, TheCloseButtonKeepsClearOfAPhonesCorners) {
  // The renderer and the input are each told the screen size and must agree, or the layout and the
  // safe area would refer to different screens.
  engine::Renderer::Of(world).SetScreenSize(2400, 1080);
  input().SetScreenSize({2400.0f, 1080.0f});
  input().SetSafeAreaInsets({.left = 110.0f, .right = 40.0f, .top = 0.0f, .bottom = 30.0f});
  engine::AdInterstitial interstitial("interstitial");
  interstitial.Load({});
  testing_support::SettleAdverts(world);
  interstitial.Show();
  StepFrames(1);
  WaitReal(3.0);
  ASSERT_TRUE(view().closeButtonShown());
  const engine::RectTransform& close = view().closeButton();
  const engine::UiRect box = close.CanvasBounds();
  const engine::UiRect safe = close.canvas()->safeRect();
  // The right and top edges are the ones tested. On the right the inset puts the limit at 2400 -
  // 40 = 2360 pixels; at the top it is the screen's own edge. The 0.01 allows for float rounding.
  EXPECT_LE(box.max().x, safe.max().x + 0.01f);
  EXPECT_LE(box.max().y, safe.max().y + 0.01f);
}

TEST_F(HouseAdvertViewTest, AVideoPaysOnlyWhenWatchedToTheEnd) {
  ShowVideo();
  EXPECT_EQ(view().countdownText(), "Reward in 10 s");
  WaitReal(4.0);
  // The countdown rounds up: one frame and 4 s leave about 5.98 s, shown as 6.
  EXPECT_EQ(view().countdownText(), "Reward in 6 s");
  Tap(CloseButtonCentre(), /*finger=*/true);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewarded, 0) << "closed early, it earns nothing";
  // Runs on past the tenth second, when the reward would have been due, to prove that closing
  // cancelled it.
  WaitReal(8.0);
  EXPECT_EQ(rewarded, 0) << "not even later";

  closed = 0;
  // The handlers added by ShowVideo are still attached, so this showing is counted as well.
  engine::AdRewardedVideo::Instance().Load({}, "video");
  testing_support::SettleAdverts(world);
  engine::AdRewardedVideo::Instance().Show();
  StepFrames(1);
  // One frame and 9.75 s make about 9.77 s, just short of the end; the next quarter second crosses
  // it.
  WaitReal(9.75);
  EXPECT_EQ(rewarded, 0) << "must not pay before the end";
  WaitReal(0.25);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(view().countdownText(), "Reward earned");
  EXPECT_TRUE(showing()) << "the player closes it";
  Tap(CloseButtonCentre(), /*finger=*/false);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewarded, 1);
}

TEST_F(HouseAdvertViewTest, ABannerSitsAtItsPositionAtTheStandardSize) {
  struct Case {
    engine::BannerPosition position;
    Vector2 topLeft;  // screen pixels, y down
  };
  // These are canvas units, yet they are compared with screen pixels below, so the test counts on
  // one unit being one pixel at this screen size.
  const float width = 320.0f * engine::kCanvasUnitsPerDp;
  const float height = 50.0f * engine::kCanvasUnitsPerDp;
  const Case cases[] = {
      {engine::BannerPosition::Top, {640.0f - width / 2, 0.0f}},
      {engine::BannerPosition::BottomRight, {1280.0f - width, 720.0f - height}},
  };
  for (const Case& test : cases) {
    engine::AdBanner banner("banner", engine::BannerSize::Standard(), test.position);
    banner.Load({});
    testing_support::SettleAdverts(world);
    auto* view = world.FindComponent<engine::HouseBannerAd>();
    ASSERT_NE(view, nullptr);
    engine::RectTransform& strip = view->strip();
    const engine::UiRect rect = strip.rect();
    // The rect's y runs up and the screen's runs down, so the top edge is y + height here and
    // becomes the smaller y on screen.
    const Vector2 topLeft = strip.LocalToScreen({rect.x, rect.y + rect.height});
    const Vector2 bottomRight = strip.LocalToScreen({rect.x + rect.width, rect.y});
    EXPECT_NEAR(topLeft.x, test.topLeft.x, 0.5f);
    EXPECT_NEAR(topLeft.y, test.topLeft.y, 0.5f);
    EXPECT_NEAR(bottomRight.x - topLeft.x, width, 0.5f);
    EXPECT_NEAR(bottomRight.y - topLeft.y, height, 0.5f);
    // Must be gone before the next pass, or FindComponent could return the old banner's view.
    banner.Release();
    StepFrames(1);
  }
}

}  // namespace
