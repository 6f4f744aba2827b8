#pragma once

#include "engine/core/Component.h"
#include "kit/UpdateOrder.h"

namespace game {

// A button's call for attention: while enabled its node swells and shrinks about its own size,
// on real time so that it keeps calling in a frozen game; disabled, it stands at its size.
class ButtonAttention : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  float beatsPerSecond = 1.6f;
  float swell = 0.12f;  // of the node's size, at the top of a beat

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ScaleBy(float factor);

  float phase_ = 0.0f;  // [0, 1) of a beat
};

}  // namespace game
