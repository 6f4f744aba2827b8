#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "kit/Layers.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Node;
struct RaycastHit;
}  // namespace engine

namespace kit {

class FPSWalker;
class InputControl;
class NpcBehaviour;

// The player's use button. Every frame a ray goes from the camera straight ahead (the use
// ray). A press while it meets a companion who answers the use button (side 1, followOnUse,
// its behaviour enabled) commands that NPC once and ends a sprint; a press while it meets the
// level itself (layer 0) sends the followers to the point it met, through the registry.
class PlayerUse : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  engine::Handle<InputControl> input;
  engine::Handle<FPSWalker> walker;
  engine::Handle<engine::Node> eye;            // where the ray starts; the main camera when unset
  float commandRange = 3.0f;                   // metres: NPCs answer from no farther than this
  float moveOrderRange = 60.0f;                // metres: followers are sent no farther than this
  engine::LayerMask mask = kPlayerBulletMask;  // what the ray meets: what the player's bullets do

  // The NPC the use ray rests on now that would answer a press; none when it meets nothing
  // such (a prompt reads it).
  NpcBehaviour* companionInSight() const;

  engine::EventList<NpcBehaviour&> onCommanded;             // after CommandNPC
  engine::EventList<engine::Vector3, int> onFollowersSent;  // the point and how many went

 protected:
  void Update() override;

 private:
  bool CastUseRay(engine::RaycastHit& hit) const;
  NpcBehaviour* AnsweringCompanion(const engine::RaycastHit& hit) const;
  void Command(NpcBehaviour& npc);
  void SendFollowers(engine::Vector3 point);

  engine::Handle<engine::Component> companion_;  // its behaviour component
};

}  // namespace kit
