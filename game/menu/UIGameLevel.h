#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

// One tile of the level list: choosable while its level is unlocked, otherwise covered by its
// lock, and unlockable by a rewarded video.
class UIGameLevel : public engine::Component {
 public:
  engine::Handle<engine::Image> img_Level;
  engine::Handle<engine::Image> img_Locked;
  engine::Handle<engine::Button> btn_UnlockLevel;
  engine::Handle<engine::Button> btn_Level;
  engine::Handle<engine::Text> txt_level;
  int levelIndex = 0;  // 1-based

  // Level n is unlocked exactly when "gameLevel" n holds 1.
  static bool IsUnlocked(int level);

  void Init(const engine::Sprite& picture, const engine::Sprite& lockPicture, int level);
  void OnLevel();
  void OnUnlockLevel();
  void CallBackFreeGift();
  void OnNo();

 protected:
  void Awake() override;
};

}  // namespace game
