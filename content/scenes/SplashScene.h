#pragma once

namespace engine {
class World;
}

namespace content {

// Scene index 0: the first scene of every start. It holds the game-state
// object (surviving every later load) with the button-click source on its
// first child, the camera that carries the audio listener, the advert ids with the ad
// integration (surviving every later load too), the game's name with the bar of the main
// menu's load, and InitialScene, which loads the main menu five seconds after the start.
void BuildSplashScene(engine::World& world);

}  // namespace content
