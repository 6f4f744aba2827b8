#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"

namespace kit {

class FPSPlayer;
class InputControl;
class LocationDamage;

// Help for thumbs and sticks, which aim far less finely than a mouse: the look slows while
// the view passes over an enemy's body, and while aiming down the sights the view eases onto
// the nearest body part of an enemy in a small cone, if nothing stands in between. It acts only
// while the last device that turned the look was the touch screen or a gamepad, and the stored
// "aimAssist" setting (on unless it holds 0) turns it off completely. The mouse-look asks it
// to adjust each frame's turn.
class AimAssist : public engine::Component {
 public:
  engine::Handle<InputControl> input;
  engine::Handle<FPSPlayer> player;  // whether the player aims down the sights
  engine::Handle<engine::Node> eye;  // the camera: where the view starts, along its forward

  float slowdown = 0.45f;        // [0, 1]: share of the turn kept over an enemy's body
  float slowdownDegrees = 3.5f;  // cone round a body part in which the look slows
  float easeDegrees = 5.0f;      // cone round a body part in which aiming eases onto it
  float easeRate = 8.0f;         // per second: share of the remaining angle closed
  float range = 80.0f;           // metres: enemies farther away get no help

  // Whether it helps now: a touch screen or gamepad aims, and the setting is on.
  bool Active() const;
  // Adjusts this frame's look turn (degrees; yaw right positive, pitch up positive) given the
  // look's current yaw and pitch (degrees) and the frame's time (seconds).
  void Adjust(float& yawDelta, float& pitchDelta, float yaw, float pitch, float deltaSeconds);

 private:
  struct Aim {
    engine::Vector3 point{0.0f};  // the body part's centre, world
    float degrees = 180.0f;       // off the view's forward
  };
  // The body part of an enemy nearest the view's line, within `cone` degrees, in sight.
  bool NearestPart(float cone, Aim& best) const;
  bool InSight(engine::Vector3 from, const Aim& aim, const engine::Node& npc) const;

  // An enemy's body parts, found once in its tree (every frame would search the whole
  // skeleton), in the registry's order of NPCs.
  struct NpcParts {
    engine::Handle<engine::Component> npc;
    std::vector<engine::Handle<LocationDamage>> parts;  // inactive ones too, in tree order
  };
  const std::vector<engine::Handle<LocationDamage>>& PartsOf(
      size_t index, const engine::Handle<engine::Component>& npc) const;
  mutable std::vector<NpcParts> parts_;
};

}  // namespace kit
