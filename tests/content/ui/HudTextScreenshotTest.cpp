#include <memory>
#include <string>
#include <utility>

#include "support/OffscreenScreen.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/ui/Widgets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using content::Place;
using engine::Texture;
using engine::Vector2;
using engine::Vector4;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A heads-up display over a light sky (the upper half of the screen) and a light floor (the
// lower half), drawn through the real renderer and read back.
class HudTextScreenshotTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    if (!screen_.ok()) {
      GTEST_SKIP() << "no window to render in: " << screen_.failure();
    }
    engine::RenderSettings& look = screen_.renderer().settings();
    // Light, but darker than the text's white.
    look.sky.top = {0.70f, 0.80f, 0.95f};
    look.sky.horizon = {0.82f, 0.86f, 0.92f};

    testing_support::Built(world, [this] {
      engine::Node& eye = world.CreateNode("Camera");
      eye.SetTag("MainCamera");
      eye.transform().SetPosition({0.0f, 1.6f, 0.0f});
      eye.AddComponent<engine::Camera>();
      engine::Material sand;
      sand.baseColour = {0.86f, 0.80f, 0.70f, 1.0f};
      sand.lit = false;
      engine::Node& floor = world.CreateNode("Floor");
      floor.AddComponent<engine::MeshRenderer>(
          std::make_shared<const engine::Mesh>(engine::MakePlane({400, 400})),
          std::make_shared<engine::Material>(sand));
      engine::Node& canvas = world.CreateNode("HudCanvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
      canvas_ = &canvas;
    });
  }

  Texture Shoot(const std::string& name) {
    world.Step(testing_support::kStep);
    return screen_.Shoot(name);
  }

  static float Luma(Vector4 pixel) {
    return 0.2126f * pixel.x + 0.7152f * pixel.y + 0.0722f * pixel.z;
  }

  // Across a block of the screen (pixels, y down): how much of the edge of the text's light
  // ink has something dark within two pixels, the ink's share of the block, and the
  // backdrop's brightness.
  struct Reading {
    float darkEdged = 0.0f;  // of the ink's edge pixels, [0, 1]
    float ink = 0.0f;        // of all pixels, [0, 1]
    float backdrop = 0.0f;   // luma of the block's corner
  };
  static Reading Read(const Texture& shot, int left, int top, int width, int height) {
    const auto isInk = [&shot](int x, int y) { return Luma(shot.Pixel(x, y)) >= 0.9f; };
    const auto darkNear = [&shot](int x, int y) {
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          if (Luma(shot.Pixel(x + dx, y + dy)) < 0.35f) {
            return true;
          }
        }
      }
      return false;
    };
    int ink = 0;
    int edge = 0;
    int darkEdged = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (!isInk(x, y)) {
          continue;
        }
        ++ink;
        if (isInk(x - 1, y) && isInk(x + 1, y) && isInk(x, y - 1) && isInk(x, y + 1)) {
          continue;
        }
        ++edge;
        darkEdged += darkNear(x, y) ? 1 : 0;
      }
    }
    return {edge > 0 ? static_cast<float>(darkEdged) / static_cast<float>(edge) : 0.0f,
            static_cast<float>(ink) / static_cast<float>(width * height),
            Luma(shot.Pixel(left, top))};
  }

  testing_support::OffscreenScreen screen_{world, kWidth, kHeight};
  engine::Node* canvas_ = nullptr;
};

// White text of the heads-up display over the light sky and the light floor: its glyphs
// carry a dark outline all round, where the same text without one vanishes into the light.
TEST_F(HudTextScreenshotTest, OutlinedTextReadsOnTheSkyAndOnTheFloor) {
  content::Widgets ui(world, content::Backdrop::View);
  // Canvas units at the reference size, which this screen is: pixels, y up.
  engine::Text& overSky =
      ui.Label(*canvas_, "txt_Sky", "HEADSHOT KILL 12 / 60", Place::TopLeft({100, -100}, {600, 60}),
               content::TextRole::Title);
  engine::Text& overFloor =
      ui.Label(*canvas_, "txt_Floor", "HEADSHOT KILL 12 / 60",
               Place::BottomLeft({100, 100}, {600, 60}), content::TextRole::Title);
  overSky.color = overFloor.color = {1.0f, 1.0f, 1.0f, 1.0f};
  ASSERT_EQ(overSky.effect.kind, engine::TextEffect::Kind::Outline) << "the style's, over the view";

  const Texture outlined = Shoot("hud-text-outlined");
  overSky.effect = overFloor.effect = {};
  const Texture bare = Shoot("hud-text-bare");
  // The blocks around each label: the sky's from 100 down, the floor's from 100 up.
  for (const auto& [name, top] : {std::pair{"sky", 100}, std::pair{"floor", kHeight - 160}}) {
    const Reading withOutline = Read(outlined, 100, top, 600, 60);
    const Reading without = Read(bare, 100, top, 600, 60);
    ASSERT_GT(withOutline.backdrop, 0.7f) << name << ": the backdrop is light";
    EXPECT_GT(withOutline.ink, 0.03f) << name << ": the text is drawn";
    EXPECT_GT(withOutline.darkEdged, 0.95f) << name;
    EXPECT_LT(without.darkEdged, 0.05f) << name << ": without the outline nothing is dark";
  }
}

// The interface is drawn over the finished scene: a mark's colour is exactly as given, never
// toned with the lit scene.
TEST_F(HudTextScreenshotTest, HudColoursAreShownAsGivenOverTheScene) {
  content::Widgets ui(world, content::Backdrop::View);
  const Vector4 red{0.90f, 0.22f, 0.18f, 1.0f};
  ui.Block(*canvas_, "Mark", red, Place::BottomLeft({100, 100}, {40, 40}));
  const Texture shot = Shoot("hud-colour");
  const Vector4 pixel = shot.Pixel(120, kHeight - 120);
  EXPECT_NEAR(pixel.x, red.x, 2.0f / 255.0f);
  EXPECT_NEAR(pixel.y, red.y, 2.0f / 255.0f);
  EXPECT_NEAR(pixel.z, red.z, 2.0f / 255.0f);
}

}  // namespace
