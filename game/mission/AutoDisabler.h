#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace game {

// Hides its object a while after it is shown: a transient marker such as the head-shot
// marker, which shrinks to nothing first and is switched off two seconds later. Shown again,
// the marker comes back at its own size. An object named "PickExtraWeapon" also shows one of
// its effects at random each time.
class AutoDisabler : public engine::Component {
 public:
  static constexpr double kShrunkSeconds = 2.0;  // the head-shot marker, shrunk but still on

  float time = 2.0f;  // scaled seconds shown
  bool isHeadshotAnim = false;
  std::vector<engine::Handle<engine::Node>> particles;

  void ActiveParticle();
  engine::Routine Disbaler();
  void DisablingHeadshotIcon();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Vector3 shownScale_{1.0f};  // the size it was built at
};

}  // namespace game
