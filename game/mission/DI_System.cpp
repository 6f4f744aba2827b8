/*
 * Keeps a hub in each world that holds the listeners and the in-sight tests; a system joins it in
 * OnEnable and leaves it in OnDisable, while the static entry points find it through the current
 * world. Raising the event leads to Create, which restarts the target's marker or instantiates one
 * and hands it a callback. The marker calls back after its fade-out, and Unregister then drops its
 * entry from the list.
 */
#include "game/mission/DI_System.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/mission/DamageIndicator.h"

namespace game {
namespace {

// The world's entry points: made on first use, so every new world starts with none.
struct DamageIndicatorHub {
  engine::EventList<engine::Node&> createIndicator;
  struct InSightTest {
    engine::ListenerId id;
    std::function<bool(engine::Node&)> test;
  };
  std::vector<InSightTest> inSightTests;
  engine::ListenerId lastId = 0;

  static DamageIndicatorHub& Of(engine::World& world) {
    return world.services().FindOrProvide<DamageIndicatorHub>();
  }
};

}  // namespace

engine::EventList<engine::Node&>& DI_System::CreateIndicator() {
  return DamageIndicatorHub::Of(engine::World::Current()).createIndicator;
}

bool DI_System::CheckIfObjectInSight(engine::Node& target) {
  const DamageIndicatorHub& hub = DamageIndicatorHub::Of(engine::World::Current());
  // When the newest system leaves, the one enabled before it answers again.
  return !hub.inSightTests.empty() && hub.inSightTests.back().test(target);
}

void DI_System::OnEnable() {
  DamageIndicatorHub& hub = DamageIndicatorHub::Of(world());
  createListener_ =
      hub.createIndicator.AddListener(*this, [this](engine::Node& target) { Create(target); });
  // Ids start at 1, so a system that has never been enabled, with its id still 0, matches no
  // entry.
  inSightListener_ = ++hub.lastId;
  hub.inSightTests.push_back({inSightListener_, [this](engine::Node& t) { return InSight(t); }});
}

void DI_System::OnDisable() {
  DamageIndicatorHub& hub = DamageIndicatorHub::Of(world());
  hub.createIndicator.RemoveListener(createListener_);
  // Removal goes by id because std::function objects cannot be compared with each other; the
  // remaining tests keep their order.
  std::erase_if(hub.inSightTests, [this](const DamageIndicatorHub::InSightTest& entry) {
    return entry.id == inSightListener_;
  });
}

void DI_System::Create(engine::Node& target) {
  // 1. A second hit from one attacker restarts its marker.
  for (const Indicator& indicator : Indicators) {
    if (indicator.target.Get() == &target) {
      if (DamageIndicator* marker = indicator.marker.Get()) {
        marker->Restart();
      }
      return;
    }
  }
  // 2. The marker keeps the template's place in the holder.
  engine::Node* parent = holder.Get();
  engine::Node* playerNode = player.Get();
  if (indicatorTemplate.IsEmpty() || parent == nullptr || playerNode == nullptr) {
    return;
  }
  engine::Node& copy = engine::Instantiate(indicatorTemplate, parent->transform().position(),
                                           parent->transform().rotation(), parent);
  auto* marker = copy.GetComponent<DamageIndicator>();
  if (marker == nullptr) {
    return;
  }
  // The callback runs seconds later, when the system may already be destroyed, so it captures
  // handles and looks both objects up again instead of keeping raw pointers.
  const engine::Handle<DI_System> system(this);
  const engine::Handle<DamageIndicator> markerHandle(marker);
  marker->Register(target, *playerNode, [system, markerHandle] {
    if (DI_System* owner = system.Get()) {
      owner->Unregister(markerHandle.Get());
    }
  });
  Indicators.push_back({target, marker});
}

// By the marker, since the attacker may be gone by then.
void DI_System::Unregister(const DamageIndicator* marker) {
  std::erase_if(Indicators, [marker](const Indicator& indicator) {
    return indicator.marker.Get() == marker || !indicator.marker;
  });
}

bool DI_System::InSight(engine::Node& t) const {
  const engine::Camera* view = camera.Get();
  if (view == nullptr) {
    return false;
  }
  const engine::Vector3 point = view->WorldToViewportPoint(t.transform().position());
  // The z test is needed because a point behind the camera can also project into the 0 to 1
  // square. A point at (0.5, 0.5, 8) is in sight, while (1.0, 0.5, 8) lies on the edge and is not.
  return point.x > 0.0f && point.x < 1.0f && point.y > 0.0f && point.y < 1.0f && point.z > 0.0f;
}

}  // namespace game
