#pragma once

#include "engine/core/Component.h"

namespace game {

// Makes its attacker show on the damage-direction markers: every shot of the attacker's kit
// attack component that hurts the player registers the attacker's node with DI_System. An
// attacker without one never shows.
class TestIndicator : public engine::Component {
 public:
  void Register();

 protected:
  void Awake() override;
};

}  // namespace game
