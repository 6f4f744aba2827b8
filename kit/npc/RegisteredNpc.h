#pragma once

#include "engine/math/Vector.h"

namespace kit {

// The side that fights for the player.
inline constexpr int kPlayerSide = 1;

// What the NPC registry needs to know of a computer-controlled fighter. The game's NPC
// behaviour component implements it next to engine::Component and registers itself; the
// registry treats it as alive while that component is enabled on an active node.
class RegisteredNpc {
 public:
  virtual ~RegisteredNpc() = default;

  // Side: NPCs of one side never target each other (1 fights for the player, 2 and 3 against).
  virtual int Faction() const = 0;
  // Metres above the NPC's node of the point others aim at.
  virtual float EyeHeight() const = 0;

  // The player sent its followers to `point`. Answers whether this NPC took the order;
  // `speaks` is true for the first NPC asked that takes it, which says its line.
  virtual bool TakeMoveOrder(engine::Vector3 /*point*/, bool /*speaks*/) { return false; }
};

}  // namespace kit
