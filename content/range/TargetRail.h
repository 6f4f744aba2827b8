#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace content {

class PracticeTarget;

// Slides its node back and forth between two points, slowing into each end like a target
// carriage on a cable, and stops where it is while its target is down.
class TargetRail : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateGameRules; }

  engine::Vector3 from{0.0f};  // world, metres
  engine::Vector3 to{0.0f};
  float speed = 2.5f;  // metres per second, on average over a run
  engine::Handle<PracticeTarget> target;

  // [0, 1]: 0 at `from`, 1 at `to`.
  float Progress() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();

  float runSeconds_ = 0.0f;  // time spent moving since the start
};

}  // namespace content
