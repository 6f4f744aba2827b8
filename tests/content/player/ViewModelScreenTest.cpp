#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/player/WeaponHolds.h"
#include "content/ui/TouchControlsLayout.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"
#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

using engine::Vector2;

constexpr int kWidth = 1280;  // the touch layout's reference canvas
constexpr int kHeight = 720;
// Nothing in the view but the arms and the weapon, in front of a sky of one odd colour.
const engine::Vector3 kBackdrop{0.9f, 0.1f, 0.9f};

struct Disc {
  Vector2 centre;  // pixels from the top-left corner
  float radius;
};

// Every button of the touch layout and the stick's ring, right- or left-handed.
std::vector<Disc> TouchControlDiscs(bool leftHanded) {
  std::vector<Disc> discs;
  for (const content::TouchButtonSpec& button : content::TouchButtons()) {
    const float x = kWidth * button.anchor.x + button.position.x;
    discs.push_back(
        {{leftHanded ? kWidth - x : x, kHeight - (kHeight * button.anchor.y + button.position.y)},
         button.size * 0.5f});
  }
  constexpr float kStickX = 160.0f, kStickY = 550.0f, kStickRadius = 110.0f;
  discs.push_back({{leftHanded ? kWidth - kStickX : kStickX, kStickY}, kStickRadius});
  return discs;
}

// The player in the first person, rendered for real offscreen.
class ViewModelScreenTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::Create({.width = kWidth, .height = kHeight, .vsync = false});
    if (!window) {
      GTEST_SKIP() << window.Error();
    }
    window_ = std::move(window.Value());
    const engine::PixelSize size = window_->drawableSize();
    ASSERT_EQ(size.width, kWidth);
    auto installed = engine::GlRenderer::Install(world, size.width, size.height);
    ASSERT_TRUE(installed.Ok()) << installed.Error();
    renderer_ = installed.Value();
    engine::RenderSettings& settings = renderer_->settings();
    settings.sky.top = settings.sky.horizon = settings.sky.ground = kBackdrop;
  }

  void TearDown() override {
    if (renderer_ != nullptr) {
      world.services().Remove<engine::Renderer>();
    }
  }

  engine::Texture Screenshot(const std::string& name) {
    const std::filesystem::path file = folder / (name + ".png");
    EXPECT_TRUE(renderer_->SaveScreenshot(file).Ok());
    if (const char* keep = std::getenv("SKIRMISH_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto image = engine::LoadTexture(file);
    EXPECT_TRUE(image.Ok());
    return image.Ok() ? std::move(image.Value()) : engine::Texture{};
  }

  static bool Drawn(engine::Vector4 pixel) {
    return glm::length(engine::Vector3(pixel) - kBackdrop) > 0.08f;
  }

  std::unique_ptr<engine::Window> window_;
  engine::GlRenderer* renderer_ = nullptr;
};

// At the hip every weapon and the hands holding it keep to their part of the screen, low and
// right of the middle, and no touch control, for either hand, is drawn over any of it.
TEST_F(ViewModelScreenTest, EachWeaponStaysInItsRegionClearOfTheTouchControls) {
  BuildPlayer();
  const content::ScreenRegion region = content::kViewModelScreenRegion;
  const std::vector<Disc> right = TouchControlDiscs(false), left = TouchControlDiscs(true);
  for (int index = 0; index < static_cast<int>(weapons().weaponOrder.size()); ++index) {
    const kit::WeaponBehavior& weapon = Hold(index);
    SCOPED_TRACE(weapon.config.name);
    const engine::Texture image = Screenshot("view-model-" + std::to_string(index));
    ASSERT_EQ(image.width, kWidth);

    int drawn = 0, outside = 0, underControls = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!Drawn(image.Pixel(x, y))) {
          continue;
        }
        ++drawn;
        const Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const Vector2 fraction = at / Vector2(kWidth, kHeight);
        if (glm::any(glm::lessThan(fraction, region.min)) ||
            glm::any(glm::greaterThan(fraction, region.max))) {
          ++outside;
        }
        for (const auto* discs : {&right, &left}) {
          for (const Disc& disc : *discs) {
            if (glm::length(at - disc.centre) < disc.radius) {
              ++underControls;
            }
          }
        }
      }
    }
    // A weapon a player can see: a few percent of the screen at least.
    EXPECT_GT(drawn, kWidth * kHeight / 50);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(underControls, 0);
  }
}

}  // namespace
}  // namespace testing_support
