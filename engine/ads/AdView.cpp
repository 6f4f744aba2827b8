/*
 * Ties the takeover to the enabled state, so disabling a full-screen view by any route hands the
 * game back.
 */
#include "engine/ads/AdView.h"

#include "engine/core/Node.h"

namespace engine {

void AdView::SetShown(bool shown) {
  node().SetActive(shown);
}

void AdView::OnEnable() {
  if (fullScreen) {
    takeover_.emplace(world(), [this](const InputEvent& event) { ReceiveInput(event); });
  }
}

void AdView::OnDisable() {
  takeover_.reset();
}

}  // namespace engine
