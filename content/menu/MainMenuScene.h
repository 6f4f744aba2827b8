#pragma once

#include <vector>

#include "engine/core/Scenes.h"

namespace engine {
class World;
}

namespace content {

// Scene index 1: the main menu. A canvas over a painted backdrop holds the UI Root with the
// screen manager; its direct children are the eleven screens of the screen table (the main
// menu shown, the others hidden), the fader and the popup, in that order.
void BuildMainMenuScene(engine::World& world);

// What a staged load of the menu does before the build, one step a frame: the icons, the plans
// of the career's maps and the links file, which the build then takes from their caches.
std::vector<engine::SceneLoadStep> MainMenuLoadSteps();
inline constexpr float kMainMenuBuildWeight = 2.0f;

}  // namespace content
