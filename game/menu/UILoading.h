#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"
#include "kit/UpdateOrder.h"

namespace game {

// The menu's loading screen: shown over an interstitial for one second, then it loads the
// gameplay scene of the stored environment in stages, its bar showing how far that load has
// come while the menu still draws.
class UILoading : public engine::Component {
 public:
  static constexpr double kLoadDelaySeconds = 1.0;  // scaled

  engine::Handle<engine::Image> img_Filler;      // the bar; its fill amount is the progress
  std::shared_ptr<const engine::SceneLoad> asy;  // the pending load, empty until it starts

  // Right after the menu has switched to the Loading screen.
  void Init();
  void LoadScene();

  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Update() override;
};

}  // namespace game
