/*
 * Draws the daily bonus screen offscreen and checks the state of its tiles by colour, at a
 * landscape and a wide size. The test writes two past claims into the store, loads the menu, opens
 * the screen, lets the fades end and takes one shot. FaceColour then finds a tile's face in the
 * node tree and reads the shot at the matching pixel, so the scene must still be laid out as it
 * was when the shot was taken.
 */
#include <chrono>
#include <string>

#include "support/OffscreenScreen.h"
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace {

using kit::DailyRewardCalendar;
using menu_scene_test::MenuSceneTest;

struct ScreenSize {
  const char* name;
  int width;
  int height;
};

// The daily bonus screen as the real renderer draws it on a phone's screen, two days into a
// week: the first two tiles taken, the third waiting, the rest to come.
class DailyBonusScreenshotTest : public MenuSceneTest,
                                 public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The colour of tile `day`'s face, a little inside its left edge, half-way up.
  engine::Vector4 FaceColour(const engine::Texture& shot, int day) {
    engine::Node* face =
        manager->screenRefs.at(game::UIScreenType::DailyBonus)
            ->node()
            .FindChild("Area/Week/Day" + std::to_string(day) + "/Cell/btn_Collect/Face");
    const auto* rect = face->GetComponent<engine::RectTransform>();
    const engine::UiRect local = rect->rect();
    // The 7 units are in the face's own space and LocalToScreen converts them, so the sample stays
    // on the same part of the face at both screen sizes.
    const engine::Vector2 pixel =
        rect->LocalToScreen({local.x + 7.0f, local.y + local.height * 0.55f});
    return shot.Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
};

TEST_P(DailyBonusScreenshotTest, TakenWaitingAndComingTilesLookApart) {
  testing_support::OffscreenScreen screen(world, GetParam().width, GetParam().height);
  if (!screen.ok()) {
    GTEST_SKIP() << "no window to render in: " << screen.failure();
  }
  const std::chrono::local_days today = DailyRewardCalendar::LocalToday();
  // These replace the claim dated today that the fixture's SetUp stores: two days claimed, the
  // last one yesterday, so day 3 is open today.
  store->SetInt(DailyRewardCalendar::kClaimedKey, 2);
  store->SetInt(DailyRewardCalendar::kLastClaimDayKey,
                static_cast<int>((today - std::chrono::days{1}).time_since_epoch().count()));
  LoadMenu();
  manager->GoToScreen(game::UIScreenType::DailyBonus);
  SettleFades();
  StepFrames(2);
  const engine::Texture shot = screen.Shoot(std::string("daily-bonus-") + GetParam().name);
  ASSERT_GT(shot.width, 0);

  for (int day : {1, 2}) {
    SCOPED_TRACE("taken day " + std::to_string(day));
    const engine::Vector4 taken = FaceColour(shot, day);
    EXPECT_GT(taken.y, taken.x + 0.2f) << "green";
    EXPECT_GT(taken.y, taken.z + 0.2f);
  }
  const engine::Vector4 waiting = FaceColour(shot, 3);
  EXPECT_GT(waiting.x, waiting.y + 0.1f) << "orange";
  EXPECT_GT(waiting.y, waiting.z + 0.2f);
  for (int day : {4, 7}) {
    SCOPED_TRACE("coming day " + std::to_string(day));
    const engine::Vector4 coming = FaceColour(shot, day);
    // The three channels are summed, so the drop must average over 0.2 each: a waiting tile of
    // 0.9, 0.5 and 0.1 sums to 1.5, and a coming one must stay below 0.9.
    EXPECT_LT(coming.x + coming.y + coming.z, waiting.x + waiting.y + waiting.z - 0.6f)
        << "dim under its cover";
    EXPECT_GE(coming.z, coming.x) << "grey-blue";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyBonusScreenshotTest,
                         ::testing::Values(ScreenSize{"landscape", 1280, 720},
                                           ScreenSize{"wide", 2400, 1080}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
