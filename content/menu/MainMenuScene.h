#pragma once

namespace engine {
class World;
}

namespace content {

// Scene index 1: the main menu. A canvas over a painted backdrop holds the UI Root with the
// screen manager; its direct children are the eleven screens of the screen table (the main
// menu shown, the others hidden), the fader and the popup, in that order.
void BuildMainMenuScene(engine::World& world);

}  // namespace content
