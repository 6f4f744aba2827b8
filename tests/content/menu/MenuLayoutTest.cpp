#include "support/CanvasBoxes.h"
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;

using testing_support::CanvasBox;
using testing_support::Inside;
using testing_support::Overlap;

struct Screen {
  const char* name;
  int width;
  int height;
  friend void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
};

class MenuLayoutTest : public MenuSceneTest, public ::testing::WithParamInterface<Screen> {};

// On a phone's screen, landscape or wide, every button of every screen lies on the screen, and
// no two buttons of a screen cover each other, but for a locked tile's unlock button, which sits
// on its tile.
TEST_P(MenuLayoutTest, EveryButtonIsOnTheScreenAndClearOfTheOthers) {
  engine::Renderer::Of(world).SetScreenSize(GetParam().width, GetParam().height);
  LoadMenu();
  const engine::UiRect canvas = world.FindNode("Canvas")->GetComponent<engine::Canvas>()->rect();
  for (UIScreenType type : game::kAllUIScreenTypes) {
    SCOPED_TRACE(std::string(game::ScreenTypeName(type)));
    std::vector<std::pair<std::string, engine::UiRect>> boxes;
    for (engine::Button* button :
         manager->screenRefs.at(type)->node().GetComponentsInChildren<engine::Button>()) {
      const engine::UiRect box = CanvasBox(*button->GetComponent<engine::RectTransform>());
      EXPECT_TRUE(Inside(box, canvas)) << button->node().name() << " is off the screen";
      if (button->node().name() == "btn_UnlockLevel") {
        continue;
      }
      for (const auto& [name, other] : boxes) {
        EXPECT_FALSE(Overlap(box, other)) << button->node().name() << " covers " << name;
      }
      boxes.emplace_back(button->node().name(), box);
    }
  }
}

// A window resized or a phone turned: the very next frame lays every screen out for the new
// shape, its buttons still on the screen.
TEST_F(MenuSceneTest, AResizeLaysEveryScreenOutAgainAtOnce) {
  LoadMenu();
  engine::Renderer::Of(world).SetScreenSize(2400, 1080);
  StepFrames(1);
  const engine::UiRect canvas = world.FindNode("Canvas")->GetComponent<engine::Canvas>()->rect();
  EXPECT_NEAR(canvas.width / canvas.height, 2400.0f / 1080.0f, 1e-3f);
  for (UIScreenType type : game::kAllUIScreenTypes) {
    SCOPED_TRACE(std::string(game::ScreenTypeName(type)));
    const engine::UiRect screen =
        CanvasBox(*manager->screenRefs.at(type)->GetComponent<engine::RectTransform>());
    EXPECT_NEAR(screen.width, canvas.width, 0.5f) << "the screen fills the new width";
    for (engine::Button* button :
         manager->screenRefs.at(type)->node().GetComponentsInChildren<engine::Button>()) {
      EXPECT_TRUE(Inside(CanvasBox(*button->GetComponent<engine::RectTransform>()), canvas))
          << button->node().name() << " is off the screen";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         ::testing::Values(Screen{"reference", 1280, 720},
                                           Screen{"wide", 2400, 1080}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
