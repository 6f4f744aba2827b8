#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/menu/UIScreenType.h"

namespace game {

// One button of a screen or the drawer and the screen its click goes to.
struct NavigationPair {
  engine::Handle<engine::Button> button;
  UIScreenType screen = UIScreenType::MainMenu;
};

}  // namespace game
