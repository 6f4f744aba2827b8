#pragma once

#include <functional>
#include <optional>

#include "engine/ads/FullScreenTakeover.h"
#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"

namespace engine {

// What a view tells the SDK, which raises the matching events of its advert object.
enum class AdViewEvent { Opened, Started, Rewarded, Closed, LeftApplication };

// What a network puts on screen for a loaded advert: a component on a node that the SDK keeps
// across scene loads. While a full-screen view is enabled the game behind it is paused and
// every input event comes to the view (FullScreenTakeover); it ends itself by reporting
// Closed, after which the SDK destroys its node.
class AdView : public Component {
 public:
  // Set by the SDK before the view wakes.
  std::function<void(AdViewEvent)> report;
  bool fullScreen = false;

  bool takesScreen() const { return takeover_.has_value(); }

  // Banners: on screen or hidden.
  virtual void SetShown(bool shown);

 protected:
  // Full-screen views: every input event while the view is on screen.
  virtual void ReceiveInput(const InputEvent& /*event*/) {}

  void OnEnable() final;
  void OnDisable() final;

  void Report(AdViewEvent event) {
    if (report) {
      report(event);
    }
  }

 private:
  std::optional<FullScreenTakeover> takeover_;
};

}  // namespace engine
