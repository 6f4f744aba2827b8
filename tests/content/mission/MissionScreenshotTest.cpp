// The gameplay scenes through the real renderer at a phone's landscape shape, offscreen. With
// SKIRMISH_SCREENSHOT_DIR set, every frame is also kept there under the test's name.
#include <cmath>
#include <optional>
#include <string>

#include "support/OffscreenScreen.h"
#include "support/Screenshot.h"

#include "content/mission/MissionFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace mission_test {
namespace {

using engine::Vector4;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class MissionScreenshotTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // After the mission fixture's set-up, which builds the world the renderer draws.
    screen.emplace(world, kWidth, kHeight);
    if (!screen->ok()) {
      GTEST_SKIP() << "no GL window: " << screen->failure();
    }
  }

  // Frames no picture looks at, stepped on the headless renderer (drawing each through the
  // software rasteriser is most of these tests' time); the screen is back for the next Render.
  void StepUnseen(int frames) {
    screen.reset();
    StepFrames(frames);
    screen.emplace(world, kWidth, kHeight);
    ASSERT_TRUE(screen->ok()) << screen->failure();
  }

  engine::Texture Render(const std::string& label) {
    StepFrames(1);
    return screen->Shoot(testing_support::ShotName(label));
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

  std::optional<testing_support::OffscreenScreen> screen;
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
  StepUnseen(125);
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

// Whether some pixel of the box (fractions from the top-left) is near `colour`.
bool HasColour(const engine::Texture& image, float left, float top, float right, float bottom,
               Vector4 colour) {
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height);
       ++y) {
    for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width);
         ++x) {
      const Vector4 pixel = image.Pixel(x, y);
      if (std::abs(pixel.x - colour.x) + std::abs(pixel.y - colour.y) +
              std::abs(pixel.z - colour.z) <
          0.2f) {
        return true;
      }
    }
  }
  return false;
}

// On a phone with a notch on the left the status in the upper left starts clear of it, while
// the view still fills the screen beneath the notch.
TEST_F(MissionScreenshotTest, TheStatusKeepsClearOfAPhonesNotch) {
  const float phonePixel = static_cast<float>(kWidth) / 2400.0f;
  const float notch = 110.0f * phonePixel;
  engine::Input::Of(world).SetSafeAreaInsets(
      {.left = notch, .right = 40.0f * phonePixel, .bottom = 30.0f * phonePixel});
  Play(1);
  StepFrames(20);
  const engine::Texture image = Render("notch");
  const Vector4 health = controller->img_HealthBar->color;
  const float right = notch / kWidth;
  EXPECT_FALSE(HasColour(image, 0.0f, 0.0f, right, 0.1f, health)) << "health under the notch";
  EXPECT_TRUE(HasColour(image, right, 0.0f, 0.5f, 0.1f, health)) << "health beside it";
  EXPECT_GT(Difference(Mean(image, 0.0f, 0.3f, right, 0.9f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)), 0.1f)
      << "the view under the notch";
}

constexpr Vector4 kTeamA{0.38f, 0.72f, 1.0f, 1.0f};
constexpr Vector4 kTeamB{1.0f, 0.36f, 0.30f, 1.0f};

// A team deathmatch: the score board at the top, the feed on the right with the names in their
// teams' colours, then the result table with both teams.
TEST_F(MissionScreenshotTest, TheMatchShowsItsScoreFeedAndResults) {
  StartMatch();
  StepUnseen(6 * 60);
  for (int id : {0, 3}) {
    auto* body = controller->ref_TeamB[id]->GetComponent<kit::CharacterDamage>();
    kit::DamageInfo shot;
    shot.amount = 1000.0f;
    shot.fromPlayer = true;
    shot.attacker = controller->player;
    body->ApplyDamage(shot);
  }
  kit::DamageInfo shot;
  shot.amount = 1000.0f;
  shot.attacker = controller->ref_TeamB[1];
  controller->ref_TeamA[2]->GetComponent<kit::CharacterDamage>()->ApplyDamage(shot);
  StepFrames(5);
  const engine::Texture feed = Render("feed");
  EXPECT_TRUE(HasColour(feed, 0.6f, 0.1f, 1.0f, 0.45f, kTeamA)) << "a name in team A's colour";
  EXPECT_TRUE(HasColour(feed, 0.6f, 0.1f, 1.0f, 0.45f, kTeamB)) << "a name in team B's colour";
  EXPECT_TRUE(HasColour(feed, 0.4f, 0.0f, 0.6f, 0.1f, kTeamA)) << "team A's score";

  controller->TDMCompleted();
  StepFrames(2);
  const engine::Texture results = Render("results");
  EXPECT_TRUE(HasColour(results, 0.1f, 0.2f, 0.5f, 0.4f, kTeamA)) << "team A's heading";
  EXPECT_TRUE(HasColour(results, 0.5f, 0.2f, 0.9f, 0.4f, kTeamB)) << "team B's heading";
}

}  // namespace
}  // namespace mission_test
