#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Animator;
}

namespace kit {

class FPSPlayer;
class FPSWalker;
class MouseLook;

// The player's third-person body: the soldier model below the player, shown while the camera
// is in third person and hidden in first person (the view model's arms show then). It turns
// with the look and walks, runs and shoots with the movement body and the trigger.
class PlayerCharacter : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdatePlayer; }

  engine::Handle<engine::Node> body;  // the model's root
  engine::Handle<engine::Animator> animator;
  engine::Handle<FPSPlayer> player;
  engine::Handle<FPSWalker> walker;
  engine::Handle<MouseLook> mouseLook;

  // The model's animator parameters: an integer state and the shot's trigger.
  std::string animStateParameter = "AnimState";
  std::string attackTrigger = "Attack";
  int idleState = 0;
  int walkState = 1;
  int runState = 2;
  int attackState = 3;

  // Scaled seconds of the last switch back to first person (the camera controller tells it).
  float lastFirstPersonTime = 0.0f;

 protected:
  void LateUpdate() override;

 private:
  int WantedState() const;
};

}  // namespace kit
