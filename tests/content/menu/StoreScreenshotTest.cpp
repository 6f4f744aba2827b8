// The two store screens through the real renderer, offscreen, at a phone's landscape shape.
// With SKIRMISH_SCREENSHOT_DIR set, the pictures are kept there.
#include <cmath>

#include "MenuSceneFixture.h"
#include "support/OffscreenScreen.h"
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace menu_scene_test {
namespace {

using engine::Vector4;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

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

  // The mean colour of a box of the image, its corners as fractions from the top-left.
  static Vector4 Mean(const engine::Texture& image, float left, float top, float right,
                      float bottom) {
    Vector4 sum(0.0f);
    int count = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height);
         ++y) {
      for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width);
           ++x) {
        sum += image.Pixel(x, y);
        ++count;
      }
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
  }
  static float Spread(const engine::Texture& image, float left, float top, float right,
                      float bottom) {
    const Vector4 mean = Mean(image, left, top, right, bottom);
    float spread = 0.0f;
    int count = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height);
         y += 2) {
      for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width);
           x += 2) {
        const Vector4 pixel = image.Pixel(x, y);
        spread +=
            std::abs(pixel.x - mean.x) + std::abs(pixel.y - mean.y) + std::abs(pixel.z - mean.z);
        ++count;
      }
    }
    return count > 0 ? spread / static_cast<float>(count) : 0.0f;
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
