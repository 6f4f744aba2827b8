// The two store screens through the real renderer, offscreen, at a phone's landscape shape.
// With SKIRMISH_SCREENSHOT_DIR set, the pictures are kept there.
#include <algorithm>
#include <cmath>

#include "MenuSceneFixture.h"
#include "support/OffscreenScreen.h"
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace menu_scene_test {
namespace {

using engine::Vector4;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class StoreScreenshotTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    if (!screen.ok()) {
      GTEST_SKIP() << "no GL window: " << screen.failure();
    }
  }

  void Open(UIScreenType type) {
    LoadMenu();
    manager->GoToScreen(type);
    SettleFades();
    StepFrames(2);
  }

  // How much the colours of a box of the image vary (the standard deviation of red, green and
  // blue, summed): 0 for a flat panel. The box's corners are fractions from the top-left.
  static float Spread(const engine::Texture& image, float left, float top, float right,
                      float bottom) {
    Vector4 sum(0.0f);
    Vector4 squares(0.0f);
    int count = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height);
         y += 2) {
      for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width);
           x += 2) {
        const Vector4 pixel = image.Pixel(x, y);
        sum += pixel;
        squares += pixel * pixel;
        ++count;
      }
    }
    if (count == 0) {
      return 0.0f;
    }
    const Vector4 mean = sum / static_cast<float>(count);
    const Vector4 variance = squares / static_cast<float>(count) - mean * mean;
    return std::sqrt(std::max(variance.x, 0.0f)) + std::sqrt(std::max(variance.y, 0.0f)) +
           std::sqrt(std::max(variance.z, 0.0f));
  }

  testing_support::OffscreenScreen screen{world, kWidth, kHeight};
};

// The viewed weapon stands in its panel, drawn over it; a popup hides it.
TEST_F(StoreScreenshotTest, TheWeaponStoreShowsTheViewedWeaponOnItsStand) {
  Open(UIScreenType::Weapon_Selection);
  engine::Node* stand = world.FindNode("Weapon Stand");
  ASSERT_NE(stand, nullptr) << "shown with its screen";
  const engine::Texture shelf = screen.Shoot("weapon-store");
  ASSERT_GT(shelf.width, 0);
  // The stand's panel is the upper left of the area below the title.
  EXPECT_GT(Spread(shelf, 0.06f, 0.18f, 0.56f, 0.6f), 0.05f)
      << "a model, not a flat panel, on the stand";

  Press(UIScreenType::Weapon_Selection, "Area/pnl_WeaponShowCase/Content/AK-47/Tile");
  StepFrames(2);
  screen.Shoot("weapon-store-rifle");
  store->SetInt("gameCash", 0);
  Press(UIScreenType::Weapon_Selection, "Area/pnl_Details/btn_SelectWeapon");
  StepFrames(40);
  screen.Shoot("weapon-store-sorry");
  EXPECT_FALSE(stand->activeSelf())
      << "the stand, drawn over the interface, is hidden while the popup is up";
}

TEST_F(StoreScreenshotTest, TheCurrencyStoreShowsItsTwoGifts) {
  Open(UIScreenType::Store);
  const engine::Texture gifts = screen.Shoot("currency-store");
  ASSERT_GT(gifts.width, 0);
  EXPECT_GT(Spread(gifts, 0.15f, 0.25f, 0.85f, 0.85f), 0.05f);
}

}  // namespace
}  // namespace menu_scene_test
