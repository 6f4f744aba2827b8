#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace kit {

class NpcBehaviour;

// A scripted move: the first frame the player (the node tagged "Player") is inside this node's
// trigger collider while its NPC is enabled and not followed, the NPC is sent to movePosition.
// Once the NPC has come within its arrival distance of that point, it turns to face the player,
// and this node deactivates. The order is given once; the trigger is used up from then on.
class NPCMoveTrigger : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateAI; }

  static constexpr float kFaceTurnSpeed = 10.0f;   // slerp factor per second
  static constexpr float kFaceTurnSeconds = 2.0f;  // longest turn toward the player

  // The NPC's behaviour component, which implements NpcBehaviour.
  engine::Handle<engine::Component> npc;
  engine::Vector3 movePosition{0.0f};  // metres, world
  // GoToPosition's runToPos: run there; false: a stand-watcher walks there, a patroller only
  // takes it as its new home.
  bool runToGoal = true;

  bool usedUp() const { return usedUp_; }

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Component& other) override;
  void OnTriggerExit(engine::Component& other) override;

 private:
  bool PlayerInside() const;
  void SendWhenPlayerInside(engine::Component& behaviour, NpcBehaviour& orders);
  void FacePlayerOnArrival(engine::Component& behaviour, NpcBehaviour& orders);

  // The player's colliders now inside the volume; the engine reports entering and leaving only.
  std::vector<engine::Handle<engine::Component>> playerColliders_;
  bool usedUp_ = false;
};

}  // namespace kit
