#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;

engine::UiRect CanvasBox(const engine::RectTransform& rect) {
  engine::Vector2 corners[4];
  rect.CanvasCorners(corners);
  engine::Vector2 low = corners[0];
  engine::Vector2 high = corners[0];
  for (const engine::Vector2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return engine::UiRect::FromMinMax(low, high);
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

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

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         ::testing::Values(Screen{"reference", 1280, 720},
                                           Screen{"wide", 2400, 1080}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
