#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class DamageIndicator;

// The damage-direction markers of the heads-up display: one per attacker that hurt the player,
// each turning toward its attacker. Attackers reach every enabled system through the world's
// entry point CreateIndicator, so neither side holds the other; with no system enabled, an
// attacker's call does nothing.
class DI_System : public engine::Component {
 public:
  engine::Prefab indicatorTemplate;       // its root carries a DamageIndicator
  engine::Handle<engine::Node> holder;    // the markers' parent, a rectangle of the display
  engine::Handle<engine::Camera> camera;  // for the in-sight test
  engine::Handle<engine::Node> player;    // whose position and heading the markers turn from

  struct Indicator {
    engine::Handle<engine::Node> target;
    engine::Handle<DamageIndicator> marker;
  };
  std::vector<Indicator> Indicators;  // one per attacker

  // The world's entry point for attackers: every enabled system's Create listens to it.
  static engine::EventList<engine::Node&>& CreateIndicator();
  // The in-sight test of the last enabled system, for whoever asks; false with none.
  static bool CheckIfObjectInSight(engine::Node& target);

  // Restarts the attacker's marker, or makes one.
  void Create(engine::Node& target);
  // Whether `t` is strictly inside the camera's view, in front of it.
  bool InSight(engine::Node& t) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister(const DamageIndicator* marker);

  engine::ListenerId createListener_ = 0;
  engine::ListenerId inSightListener_ = 0;
};

}  // namespace game
