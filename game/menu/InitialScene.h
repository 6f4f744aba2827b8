#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"
#include "kit/UpdateOrder.h"

namespace game {

// The splash scene's controller, and the one owner of the main menu's load: five seconds after
// the splash starts it loads the main menu, its bar showing how far that load has come.
class InitialScene : public engine::Component {
 public:
  static constexpr int kMainMenuSceneIndex = 1;
  static constexpr double kMainMenuDelaySeconds = 5.0;  // scaled

  engine::Handle<engine::Image> img_Filler;      // the bar; its fill amount is the progress
  std::shared_ptr<const engine::SceneLoad> asy;  // the pending load, empty until it starts

  void LoadMainMenu();

  int UpdateOrder() const override { return kit::kUpdateHud; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
