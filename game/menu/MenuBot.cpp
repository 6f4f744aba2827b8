/*
 * Drives the menus without a person. Each frame Update waits until no advert shows and no screen
 * or popup is animating, lets a second of that calm build up, then asks NextPress for one button
 * and invokes its click event. NextPress only chooses; the timers and the game count change in
 * Update. A world without a UIManager is taken for a gameplay scene.
 */
#include "game/menu/MenuBot.h"

#include <string_view>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/menu/UIGameLevel.h"
#include "game/menu/UILevelSelection.h"
#include "game/menu/UIPopup.h"

namespace game {
namespace {

// The button a newcomer presses on each screen of the way to a career level.
struct Step {
  UIScreenType screen;
  std::string_view button;
};
constexpr Step kPath[] = {
    {UIScreenType::MainMenu, "btn_Play"},
    {UIScreenType::Environment_Selection, "btn_Environment1"},
    {UIScreenType::Weapon_Selection, "btn_Next"},
};

// Searches depth first, the node itself before its children. A node with the right name but no
// Button does not end the search, so a like-named label or container is passed over.
engine::Button* FindButton(engine::Node& node, std::string_view name) {
  if (node.name() == name) {
    if (auto* button = node.GetComponent<engine::Button>()) {
      return button;
    }
  }
  for (size_t index = 0; index < node.ChildCount(); ++index) {
    if (engine::Button* found = FindButton(node.Child(index), name)) {
      return found;
    }
  }
  return nullptr;
}

bool Settled(const UIManager& manager) {
  for (const auto& [type, screen] : manager.screenRefs) {
    if (screen && screen->isFading) {
      return false;
    }
  }
  const UIPopup* popup = manager.popup.Get();
  return popup == nullptr || !popup->isScaling;
}

// Keeps the last unlocked tile met, so it relies on ref_Level running in ascending order: with
// levels 1, 2 and 4 unlocked it returns level 4's button.
engine::Button* HighestUnlockedLevel(const UILevelSelection* levels) {
  engine::Button* highest = nullptr;
  if (levels == nullptr) {
    return highest;
  }
  for (const engine::Handle<UIGameLevel>& tile : levels->ref_Level) {
    if (tile && UIGameLevel::IsUnlocked(tile->levelIndex)) {
      highest = tile->btn_Level.Get();
    }
  }
  return highest;
}

}  // namespace

// Repeated calls return the existing bot, which keeps a single set of timers and one game count.
MenuBot& MenuBot::Install(engine::World& world) {
  if (auto* existing = world.FindComponent<MenuBot>(true)) {
    return *existing;
  }
  engine::World::BuildScope scope(world);
  engine::Node& node = world.CreateNode("MenuBot");
  world.KeepAcrossLoads(node);
  return node.AddComponent<MenuBot>();
}

engine::Button* MenuBot::Pressable(engine::Button* button) {
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() ? button
                                                                                       : nullptr;
}

void MenuBot::Update() {
  // An advert over the game is closed as a player would, with the back key once it lets go.
  if (engine::AdsSdk::Of(world()).IsShowingFullScreen()) {
    advertFor_ += engine::Time::unscaledDeltaTime();
    if (advertFor_ >= kPressInterval) {
      advertFor_ = 0.0;
      engine::Input& input = engine::Input::Of(world());
      input.Feed(engine::KeyEvent{engine::KeyCode::Escape, true});
      input.Feed(engine::KeyEvent{engine::KeyCode::Escape, false});
    }
    return;
  }
  advertFor_ = 0.0;
  UIManager* manager = world().FindComponent<UIManager>();
  // inMenus_ still holds the previous frame's answer here, so it must be read before it is updated
  // below. That makes the count rise once per departure from the menus, however long the level
  // runs.
  if (manager == nullptr && inMenus_) {
    ++gamesPlayed_;  // the menus gave way to a gameplay scene
  }
  inMenus_ = manager != nullptr;
  if (manager == nullptr || !Settled(*manager)) {
    settledFor_ = 0.0;
    return;
  }
  settledFor_ += engine::Time::unscaledDeltaTime();
  if (settledFor_ < kPressInterval) {
    return;
  }
  // The timer restarts only after a press. When nothing can be pressed it stays above the
  // interval, so a button that appears late is pressed on the first frame it is found.
  if (engine::Button* button = NextPress(*manager)) {
    settledFor_ = 0.0;
    button->onClick.Invoke();
  }
}

engine::Button* MenuBot::NextPress(UIManager& manager) const {
  // An open popup goes before the screen behind it; button1 is tried only when button2 cannot be
  // pressed.
  if (const UIPopup* popup = manager.popup.Get(); popup != nullptr && popup->targetScale == 1.0f) {
    engine::Button* no = Pressable(popup->button2.Get());
    return no != nullptr ? no : Pressable(popup->button1.Get());
  }
  const UIScreen* screen = manager.GetActiveScreen();
  if (screen == nullptr || !screen->visibility) {
    return nullptr;
  }
  const UIScreenType type = screen->screenID;
  if (type == UIScreenType::Loading) {
    return nullptr;
  }
  if (type == UIScreenType::Level_Selection) {
    return Pressable(HighestUnlockedLevel(screen->GetComponent<UILevelSelection>()));
  }
  // Career and team deathmatch in turns; the line-up is watched until START shows.
  if (type == UIScreenType::Mode_Selection) {
    // With 0 games played this picks career, with 1 team deathmatch, with 2 career again.
    return Pressable(
        FindButton(screen->node(), gamesPlayed_ % 2 == 1 ? kTeamDeathmatchButton : kCareerButton));
  }
  if (type == UIScreenType::TDMTeams) {
    return Pressable(FindButton(screen->node(), kStartButton));
  }
  for (const Step& step : kPath) {
    if (step.screen == type) {
      return Pressable(FindButton(screen->node(), step.button));
    }
  }
  return Pressable(screen->backButton.Get());
}

}  // namespace game
