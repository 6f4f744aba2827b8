/*
 * Runs the menus, missions, matches and gallery scenes on a simulated 2400x1080 phone with screen
 * insets, and checks that what can be read or pressed stays inside each canvas's safe area. The
 * screen size and insets are set before any scene is brought up. Each table entry then puts one
 * screen in view through the fixture, a frame is stepped, and one shared check walks every canvas
 * in the world. All cases share a single world, one after another, so each begins with its own
 * Load, Play or StartMatch.
 */
#include <functional>
#include <string>

#include "support/CanvasBoxes.h"

#include "content/mission/MissionFixture.h"
#include "content/scenes/SceneList.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/menu/UIManager.h"
#include "game/teamdeathmatch/TDMCompleteScreen.h"

namespace mission_test {
namespace {

using testing_support::CanvasBox;
using testing_support::Inside;

// The phone that --phone shows: 2400x1080, the notch on the left, rounded corners below.
constexpr engine::ScreenInsets kPhoneInsets{.left = 110.0f, .right = 40.0f, .bottom = 30.0f};

class SafeAreaTest : public MissionTest {
 public:
  // For the table's cases.
  using MissionTest::controller;
  using MissionTest::Play;
  using MissionTest::StartMatch;
  using MissionTest::StepFrames;

  // Public because the table's lambdas reach the fixture through a SafeAreaTest reference, which
  // does not give a derived test access to protected instance members.
  void Load(int scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    StepFrames(1);
  }

 protected:
  void SetUp() override {
    MissionTest::SetUp();
    engine::Renderer::Of(world).SetScreenSize(2400, 1080);
    engine::Input::Of(world).SetScreenSize({2400.0f, 1080.0f});
    engine::Input::Of(world).SetSafeAreaInsets(kPhoneInsets);
  }

  // Static, so the lambdas may call it although it is protected. A null node fails the test here
  // instead of being dereferenced, but the assertion leaves only this function and the calling
  // case carries on.
  static void Show(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    node->SetActive(true);
  }

  // The part of a widget left on screen by the masks it lies under, such as a scrolling list's
  // viewport; empty when they hide it all.
  static engine::UiRect ShownBox(const engine::RectTransform& rect) {
    engine::UiRect box = CanvasBox(rect);
    // The walk starts at the parent, so a mask on the widget's own node does not count. Each
    // masking ancestor can only shrink the box: a row spanning 900 to 1100 under a viewport that
    // ends at 1000 keeps 100 units of height.
    for (const engine::Node* node = rect.node().parent(); node != nullptr; node = node->parent()) {
      const auto* mask = node->GetComponent<engine::RectMask>();
      const auto* clip = node->GetComponent<engine::RectTransform>();
      if (mask != nullptr && clip != nullptr) {
        box = box.Intersect(CanvasBox(*clip));
      }
    }
    return box;
  }

  // Every text, picture and button shown on every canvas lies in the canvas's safe area, but
  // for backdrops and dim layers, which span the screen.
  void ExpectEverythingClearOfTheNotch() {
    // Counts the widgets really compared, so that a screen which shows nothing fails at the end
    // instead of passing unexamined.
    int checked = 0;
    for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>()) {
      const engine::UiRect full = canvas->rect();
      const engine::UiRect safe = canvas->safeRect();
      // If the insets did not arrive, the safe area would equal the full canvas and the check
      // below would prove nothing about the notch.
      ASSERT_LT(safe.width, full.width) << "the phone's insets reach the canvas";
      for (engine::RectTransform* rect :
           canvas->node().GetComponentsInChildren<engine::RectTransform>()) {
        // Nodes with neither a graphic nor a selectable only arrange others, and may reach under
        // the notch.
        if (rect->GetComponent<engine::Graphic>() == nullptr &&
            rect->GetComponent<engine::Selectable>() == nullptr) {
          continue;
        }
        const engine::UiRect box = ShownBox(*rect);
        const bool hidden = box.width <= 0.0f || box.height <= 0.0f;
        // Spanning one axis is enough to count as a backdrop, so a full-width strip is exempt
        // however low it is. The half unit absorbs rounding: on a canvas 2400 wide, a box of
        // 2399.6 still spans it.
        const bool backdrop = box.width >= full.width - 0.5f || box.height >= full.height - 0.5f;
        if (hidden || backdrop) {
          continue;
        }
        ++checked;
        EXPECT_TRUE(Inside(box, safe))
            << canvas->node().name() << ": " << rect->node().name() << " at (" << box.x << ", "
            << box.y << ") size " << box.width << "x" << box.height << " leaves the safe area";
      }
    }
    EXPECT_GT(checked, 0);
  }
};

TEST_F(SafeAreaTest, NothingReadOrPressedLiesUnderTheNotchOrTheCorners) {
  const struct {
    const char* name;
    std::function<void(SafeAreaTest&)> show;
  } cases[] = {
      // Every screen of the menu is laid out, shown or not; the popup at full size.
      {"main menu and its screens",
       [](SafeAreaTest& test) {
         test.Load(content::kMainMenuSceneIndex);
         game::UIManager::Instance()->ShowPopup(game::UIPopupType::TwoButtonPopup, "Title",
                                                "A popup's description.");
         test.StepFrames(60);
       }},
      {"mission heads-up display", [](SafeAreaTest& test) { test.Play(1); }},
      {"pause menu",
       [](SafeAreaTest& test) {
         test.Play(1);
         Show(test.controller->pauseMenu.Get());
       }},
      {"completion menu",
       [](SafeAreaTest& test) {
         test.Play(1);
         Show(test.controller->completeMenu.Get());
         // A missing button is passed on as null, so that Show reports it, rather than calling
         // node() through a null pointer.
         Show(test.controller->btn_DoubleReward.Get() != nullptr
                  ? &test.controller->btn_DoubleReward->node()
                  : nullptr);
       }},
      {"failure menu",
       [](SafeAreaTest& test) {
         test.Play(1);
         Show(test.controller->failMenu.Get());
       }},
      {"team deathmatch heads-up display", [](SafeAreaTest& test) { test.StartMatch(); }},
      {"team deathmatch results",
       [](SafeAreaTest& test) {
         test.StartMatch();
         game::TDMCompleteScreen* results = test.controller->screen_TDMCompleted.Get();
         ASSERT_NE(results, nullptr);
         Show(&results->node());
         Show(results->pnl_Screen.Get());
       }},
      {"ui gallery", [](SafeAreaTest& test) { test.Load(content::kUiGallerySceneIndex); }},
      {"advert showcase", [](SafeAreaTest& test) { test.Load(content::kAdShowcaseSceneIndex); }},
  };
  for (const auto& test : cases) {
    // All the screens run inside one test, so the trace is what tells a failure's reader which
    // case it came from.
    SCOPED_TRACE(test.name);
    test.show(*this);
    // Several cases end by activating a node, which needs a frame before its boxes are measured.
    StepFrames(1);
    ExpectEverythingClearOfTheNotch();
  }
}

}  // namespace
}  // namespace mission_test
