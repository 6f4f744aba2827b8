#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "kit/weapons/WeaponConfig.h"

namespace engine {
class Camera;
class Node;
class World;
}  // namespace engine

namespace game {
class CameraControl;
}

namespace kit {
class FPSPlayer;
class InputControl;
class MouseLook;
class PlayerUse;
class PlayerWeapons;
class ScopeOverlay;
}  // namespace kit

namespace content {

struct PlayerSetup {
  engine::Vector3 position{0.0f};  // the feet, metres
  float yaw = 0.0f;                // degrees the player starts looking toward
  // The weapons in index order; empty reads content/data/weapons.json.
  std::vector<kit::WeaponConfig> weapons;
  bool viewModels = true;       // arms and weapons in front of the camera
  bool thirdPersonBody = true;  // the soldier model for third person
  // The kit places the camera at the eyes itself; off when a camera controller does.
  bool headFollow = true;
  // The game's camera controller places the camera instead, in first or third person (a
  // gameplay scene's camera; the NPCs find the player through it). Takes over from headFollow.
  bool cameraControl = false;
};

// The nodes and components of a built player that scenes and tests reach for.
struct PlayerRig {
  engine::Node* player = nullptr;        // "Player": body, movement, input, aiming
  engine::Node* cameraRig = nullptr;     // "CameraRig": the look and the animated offsets
  engine::Node* camera = nullptr;        // "MainCamera", below the rig
  engine::Node* weaponHolder = nullptr;  // "WeaponHolder", below the camera: the weapon set
  kit::FPSPlayer* fps = nullptr;
  kit::InputControl* input = nullptr;
  kit::MouseLook* mouseLook = nullptr;
  kit::PlayerWeapons* weapons = nullptr;
  engine::Camera* cameraComponent = nullptr;
  kit::ScopeOverlay* scope = nullptr;            // the picture while looking through a scope
  kit::PlayerUse* use = nullptr;                 // the use button's ray: companions and move orders
  game::CameraControl* cameraControl = nullptr;  // with setup.cameraControl only
};

// The player of a gameplay scene or the range: the capsule body on the player's layer
// tagged "Player", its lean body, the camera rig with the look, the weapon set with one
// weapon per entry of `setup.weapons` (each with its view model, sounds and effects), the
// fade overlay, the scope's picture, the use button's ray, the third-person soldier and, when
// asked, the camera controller on the main camera. Every
// weapon is carried; the game's set-up marks the ones the store owns.
PlayerRig BuildPlayer(engine::World& world, const PlayerSetup& setup);

}  // namespace content
