// The gameplay scenes through the real renderer at a phone's landscape shape, offscreen. With
// SKIRMISH_SCREENSHOT_DIR set, every frame is also kept there under the test's name.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/mission/MissionFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace mission_test {
namespace {

using engine::Vector4;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class MissionScreenshotTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto created = engine::Window::Create({.width = kWidth, .height = kHeight, .vsync = false});
    if (!created) {
      GTEST_SKIP() << "no GL window: " << created.Error();
    }
    window = std::move(created.Value());
    const engine::PixelSize size = window->drawableSize();
    auto installed = engine::GlRenderer::Install(world, size.width, size.height);
    ASSERT_TRUE(installed.Ok()) << installed.Error();
    renderer = installed.Value();
  }

  engine::Texture Render(const std::string& label) {
    StepFrames(1);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->name()) + "-" + label + ".png";
    const std::filesystem::path path = folder / name;
    EXPECT_TRUE(renderer->SaveScreenshot(path).Ok());
    if (const char* keep = std::getenv("SKIRMISH_SCREENSHOT_DIR"); keep != nullptr) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto image = engine::LoadTexture(path);
    EXPECT_TRUE(image.Ok()) << image.Error();
    return image.Ok() ? std::move(image.Value()) : engine::Texture{};
  }

  // The mean colour of a box of the image, its corners as fractions of the width and height
  // from the top-left.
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
  static float Difference(Vector4 a, Vector4 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
  }

  std::unique_ptr<engine::Window> window;
  engine::GlRenderer* renderer = nullptr;
};

// Each environment draws as a place of its own: its sky and its ground differ from the others',
// and the view holds more than one flat colour.
TEST_F(MissionScreenshotTest, EachEnvironmentHasALookOfItsOwn) {
  Vector4 skies[3];
  Vector4 grounds[3];
  for (int environment = 1; environment <= 3; ++environment) {
    Play(1, environment);
    StepFrames(30);
    const engine::Texture image = Render("Gameplay" + std::to_string(environment));
    ASSERT_EQ(image.width, kWidth);
    skies[environment - 1] = Mean(image, 0.35f, 0.0f, 0.65f, 0.15f);
    grounds[environment - 1] = Mean(image, 0.3f, 0.8f, 0.55f, 1.0f);
    EXPECT_GT(Difference(Mean(image, 0.0f, 0.0f, 0.5f, 0.5f), Mean(image, 0.5f, 0.5f, 1.0f, 1.0f)),
              0.02f)
        << "environment " << environment << " draws one flat colour";
  }
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      EXPECT_GT(Difference(skies[a], skies[b]) + Difference(grounds[a], grounds[b]), 0.15f)
          << "environments " << a + 1 << " and " << b + 1 << " look alike";
    }
  }
}

// The completion menu over the view: its panel in the middle, the primary button's colour on
// its way out (Next), the level's figures set.
TEST_F(MissionScreenshotTest, TheCompletionMenuShowsOverTheLevel) {
  Play(2);
  StepFrames(20);
  const engine::Texture before = Render("playing");
  KillEveryEnemy();
  StepFrames(125);
  ASSERT_TRUE(Shown(controller->completeMenu));
  const engine::Texture after = Render("complete");
  const Vector4 panel = Mean(after, 0.45f, 0.25f, 0.55f, 0.3f);
  EXPECT_LT(Difference(panel, {0.13f, 0.16f, 0.22f, 1.0f}), 0.25f) << "the panel's colour";
  EXPECT_GT(Difference(Mean(before, 0.3f, 0.2f, 0.7f, 0.8f), Mean(after, 0.3f, 0.2f, 0.7f, 0.8f)),
            0.1f);
  // Somewhere along the buttons' row, the orange of the primary button.
  bool primary = false;
  for (int x = 0; x < after.width && !primary; ++x) {
    for (int y = after.height / 2; y < after.height * 9 / 10 && !primary; ++y) {
      const Vector4 pixel = after.Pixel(x, y);
      primary = pixel.x > 0.8f && pixel.y > 0.45f && pixel.y < 0.75f && pixel.z < 0.35f;
    }
  }
  EXPECT_TRUE(primary);
}

}  // namespace
}  // namespace mission_test
