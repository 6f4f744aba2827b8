#pragma once

#include "content/ui/Widgets.h"
#include "engine/core/Component.h"
#include "kit/UpdateOrder.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace content {

// What each key, button and touch does: a row of three columns (keyboard and mouse, gamepad,
// touch), each a heading over key and action lines. The card below shows it at the first
// start; a settings screen builds it again with this.
engine::RectTransform& BuildKeyHelp(Widgets& ui, Parent parent, const Place& place);

// The controls on a card over the view at the first start, until the player closes it with
// its button, Enter or a gamepad's Start. Closing it stores that it was seen, so it does not
// come back; it never takes a touch but its button's, so play goes on around it.
class KeyHelpCard : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  // Over the on-screen controls, so that its button takes the touch.
  static constexpr int kSortingOrder = 20;

  // The card on a canvas of its own, "KeyHelpCanvas", unless the store says it was seen
  // (then nothing is built and the result is null). Without a store it shows every time.
  static KeyHelpCard* ShowOnce(engine::World& world);

  // Closes the card for good.
  void Dismiss();

 protected:
  void Update() override;
};

}  // namespace content
