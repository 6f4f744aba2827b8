#pragma once

#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPopup.h"
#include "game/menu/UIScreen.h"
#include "game/state/StateFixture.h"

namespace menu_testing {

using game::UIScreenType;

// A UI Root with the screens asked for (MainMenu shown, the rest hidden), each with a back
// button and its navigation buttons, then a popup with the named children and a fader.
class MenuTest : public testing_support::StateTest {
 public:
  struct Nav {
    UIScreenType from;
    UIScreenType to;
  };

 protected:
  void BuildRoot(const std::vector<UIScreenType>& types, const std::vector<Nav>& navigation = {},
                 bool withPopup = true) {
    engine::World::BuildScope scope(world);
    root = &world.CreateNode("UI Root");
    for (UIScreenType type : types) {
      AddScreen(*root, type, navigation);
    }
    if (withPopup) {
      AddPopup(*root);
    }
    fader = &world.CreateNode("Fader", root);
    fader->SetActive(false);
    manager = &root->AddComponent<game::UIManager>();
    manager->fader = fader;
  }

  game::UIScreen& AddScreen(engine::Node& parent, UIScreenType type,
                            const std::vector<Nav>& navigation = {}) {
    engine::World::BuildScope scope(world);
    engine::Node& node = world.CreateNode(std::string(game::ScreenTypeName(type)), &parent);
    const bool shown = type == UIScreenType::MainMenu;
    auto& group = node.AddComponent<engine::CanvasGroup>();
    group.alpha = shown ? 1.0f : 0.0f;
    group.blocksRaycasts = shown;
    auto& screen = node.AddComponent<game::UIScreen>();
    screen.screenID = type;
    screen.visibility = shown;
    screen.backButton = &AddButton(node, "btn_Back");
    for (const Nav& nav : navigation) {
      if (nav.from == type) {
        engine::Button& button =
            AddButton(node, "btn_" + std::string(game::ScreenTypeName(nav.to)));
        screen.ButtonToScreenList.push_back({&button, nav.to});
        navButtons[{type, nav.to}] = &button;
      }
    }
    screens[type] = &screen;
    return screen;
  }

  engine::Button& AddButton(engine::Node& parent, std::string name) {
    engine::Node& node = world.CreateNode(std::move(name), &parent);
    return node.AddComponent<engine::Button>();
  }

  void AddPopup(engine::Node& parent) {
    engine::Node& node = world.CreateNode("Popup", &parent);
    node.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    node.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    world.CreateNode("Title", &node).AddComponent<engine::Text>();
    world.CreateNode("Description", &node).AddComponent<engine::Text>();
    engine::Node& row = world.CreateNode("Buttons", &node);
    for (const char* name : {"Button1", "Button2"}) {
      engine::Button& button = AddButton(row, name);
      world.CreateNode("Face", &button.node()).AddComponent<engine::Text>();
    }
    popup = &node.AddComponent<game::UIPopup>();
  }

  // Steps until the manager's active screen is shown and done fading (at most 3 s).
  void SettleFades() {
    for (int frame = 0; frame < 180; ++frame) {
      bool moving = false;
      for (auto& [type, screen] : screens) {
        moving = moving || screen->isFading;
      }
      if (!moving) {
        return;
      }
      world.Step(testing_support::kStep);
    }
  }

  float Alpha(UIScreenType type) { return screens.at(type)->canvasGroup->alpha; }
  void Back(UIScreenType type) { screens.at(type)->backButton->onClick.Invoke(); }
  void Press(UIScreenType from, UIScreenType to) { navButtons.at({from, to})->onClick.Invoke(); }
  UIScreenType Active() { return manager->GetActiveScreen()->screenID; }
  std::vector<UIScreenType> History() {
    std::vector<UIScreenType> entries;
    for (auto copy = manager->historyStack; !copy.empty(); copy.pop()) {
      entries.insert(entries.begin(), copy.top());
    }
    return entries;
  }

  engine::Node* root = nullptr;
  engine::Node* fader = nullptr;
  game::UIManager* manager = nullptr;
  game::UIPopup* popup = nullptr;
  std::map<UIScreenType, game::UIScreen*> screens;
  std::map<std::pair<UIScreenType, UIScreenType>, engine::Button*> navButtons;
};

}  // namespace menu_testing
