/*
 * Shows one level's state and handles its two buttons. The stored flag is the source of truth:
 * Init derives the tile's look from it, and an unlock writes the flag and runs Init again.
 * Choosing a level stores its number before the weapon screen opens; unlocking goes through a
 * rewarded video, or a popup when none is ready.
 */
#include "game/menu/UIGameLevel.h"

#include <string>

#include "game/menu/UIManager.h"
#include "game/mission/Adverts.h"
#include "game/state/GameConfiguration.h"

namespace game {

bool UIGameLevel::IsUnlocked(int level) {
  return GameConfiguration::GetGameIntegerGameValue(GameConfiguration::LevelKey(level)) == 1;
}

void UIGameLevel::Awake() {
  if (engine::Button* button = btn_Level.Get()) {
    button->onClick.AddListener(*this, [this] { OnLevel(); });
  }
  if (engine::Button* button = btn_UnlockLevel.Get()) {
    button->onClick.AddListener(*this, [this] { OnUnlockLevel(); });
  }
}

void UIGameLevel::Init(const engine::Sprite& picture, const engine::Sprite& lockPicture,
                       int level) {
  if (engine::Image* image = img_Level.Get()) {
    image->sprite = picture;
  }
  if (engine::Image* image = img_Locked.Get()) {
    image->sprite = lockPicture;
  }
  // Both click handlers read levelIndex when pressed, so it has to be set before the tile can be
  // used.
  levelIndex = level;
  if (engine::Text* label = txt_level.Get()) {
    label->text = "Level " + std::to_string(level);
  }
  // One reading of the flag decides both the button and the lock, so they cannot disagree.
  const bool unlocked = IsUnlocked(level);
  if (engine::Button* button = btn_Level.Get()) {
    button->interactable = unlocked;
  }
  if (engine::Image* lock = img_Locked.Get()) {
    lock->node().SetActive(!unlocked);
  }
}

void UIGameLevel::OnLevel() {
  GameConfiguration::PlayButtonSound();
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameSelectedLevelKey, levelIndex);
  UIManager::Instance()->GoToScreen(UIScreenType::Weapon_Selection);
}

void UIGameLevel::OnUnlockLevel() {
  GameConfiguration::PlayButtonSound();
  AdvertService* adverts = Adverts::Instance();
  if (adverts != nullptr && adverts->HasRewardedVideo()) {
    // The tile may be gone (the menu left) by the time the video pays: the unlock is stored
    // all the same.
    const int level = levelIndex;
    const engine::Handle<UIGameLevel> self(this);
    adverts->ShowRewardedVideo([self, level] {
      // A tile that still exists also refreshes its look; otherwise only the flag is written,
      // using the level number captured before the video.
      if (UIGameLevel* tile = self.Get()) {
        tile->CallBackFreeGift();
      } else {
        GameConfiguration::SetintegerGameValue(GameConfiguration::LevelKey(level), 1);
      }
    });
    return;
  }
  UIManager::Instance()->ShowPopup(UIPopupType::OneButtonPopup, "Sorry",
                                   "Right Now there is no video ad is available. Please try later.",
                                   {{"OK", [this] { OnNo(); }}});
}

// The flag is stored before Init, which reads it back to enable the button and hide the lock. The
// tile's current pictures are passed in again, so they stay as they are.
void UIGameLevel::CallBackFreeGift() {
  GameConfiguration::SetintegerGameValue(GameConfiguration::LevelKey(levelIndex), 1);
  const engine::Sprite picture = img_Level ? img_Level->sprite : engine::Sprite{};
  const engine::Sprite lock = img_Locked ? img_Locked->sprite : engine::Sprite{};
  Init(picture, lock, levelIndex);
}

void UIGameLevel::OnNo() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->DismissPopup();
}

}  // namespace game
