#pragma once

namespace engine {
class Button;
class Image;
class Node;
class TouchControls;
class World;
}  // namespace engine

namespace game {
class GameController;
}

namespace content {

struct PlayerRig;

// What the mission's input component needs of the HUD and menus.
struct MissionHudParts {
  engine::Node* touchCanvas = nullptr;
  engine::TouchControls* touchControls = nullptr;
  engine::Node* pauseMenu = nullptr;
  engine::Node* completeMenu = nullptr;
  engine::Node* failMenu = nullptr;
  engine::Node* loading = nullptr;
  engine::Image* pauseAutoShootSwitch = nullptr;  // the pause menu's auto-shoot switch face
  engine::Node* hudCanvas = nullptr;              // over the view, under the menus
  engine::Node* menuCanvas = nullptr;
};

// The level's heads-up display and menus, laid out for a phone held sideways, and the on-screen
// controls. Over the view: health and the level number in the upper left, the kills in the
// middle of the top, grenades, the medical kit and the auto-shoot toggle below the health, the
// crosshair, the head-shot marker and the damage-direction markers about it; the touch
// controls (the pause button among them) in the lower corners and the upper right. Over all of
// it, each hidden until called: the pause menu (resume, replay, home, auto-shoot), the
// completion menu (the four reward figures, the double reward, home, replay, next), the
// failure menu (home, replay) and the loading overlay. Fills in the controller's widget fields
// and binds the menus' buttons to it. Every button takes touch and mouse; each menu also
// answers the d-pad and the arrow keys (PadNavigation).
MissionHudParts BuildMissionHud(engine::World& world, game::GameController& controller,
                                const PlayerRig& player);

}  // namespace content
