#pragma once

#include <span>
#include <string_view>

#include "content/ui/PadNavigation.h"
#include "content/ui/Widgets.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIScreen.h"
#include "game/menu/UIScreenType.h"

namespace engine {
class Button;
}

namespace content {

// What a screen's builder is handed: the screen's node (a full-screen rectangle under the UI
// Root, with its group opacity and its UIScreen already on it), the manager, the widget
// factory, the screen's keyboard and pad navigation (whose `first` button a builder may set)
// and the screen's title. A builder puts the screen's content under `screen`, fills
// in the UIScreen's navigation pairs and back button, and adds the screen's own controller.
// It runs inside the scene's build scope, so the components it adds wake after it returns.
struct MenuScreenContext {
  engine::World& world;
  engine::Node& screen;
  game::UIScreen& uiScreen;
  game::UIManager& manager;
  Widgets& ui;
  PadNavigation& navigation;
  std::string_view title;
};

using MenuScreenBuilder = void (*)(const MenuScreenContext& context);

// One screen of the main menu: which it is, its title, and what builds its content.
struct MenuScreenRow {
  game::UIScreenType type;
  std::string_view title;
  MenuScreenBuilder build;
};

// Every screen of the main menu, one row each, in UIScreenType order.
std::span<const MenuScreenRow> MenuScreenRows();

// The parts every screen but the main menu shares: its title band across the top and a back
// button at the upper left, set as the screen's back button. Returns the area below the band.
engine::RectTransform& ScreenFrame(const MenuScreenContext& context);

}  // namespace content
