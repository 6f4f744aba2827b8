#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/state/Singleton.h"
#include "game/state/TDMMemberStats.h"
#include "kit/player/StoredSettings.h"

namespace game {

// The game's persistent state: the names of every stored key, the first-run
// defaults, typed accessors over the engine's key-value store, the in-memory
// mode flag and team hand-over, and the shared button-click sound.
// The accessors are static and work with or without the component; the
// in-memory fields belong to the current world (GameSession), so each new
// world starts afresh.
class GameConfiguration : public Singleton<GameConfiguration> {
 public:
  static inline const std::string firstRunMarkerKey = "Default";
  const std::string defaultKey = firstRunMarkerKey;  // the same key, as the component sees it

  // The keys the kit reads and writes itself are named once, by the kit.
  static inline const std::string gameCashKey = "gameCash";
  static inline const std::string gameGoldKey = "gameCoin";
  static inline const std::string gameSelectedLevelKey = "gameSelectedLevel";
  static inline const std::string gameLevelKey = "gameLevel";
  static inline const std::string gameSoundKey = "sound";
  static inline const std::string gameMusicKey = "music";
  static inline const std::string gameSelectedWeapon{kit::kSelectedWeaponKey};
  static inline const std::string gameMedicalKit = "medicalKit";
  static inline const std::string gameGrenade{kit::kGrenadeCountKey};
  static inline const std::string gameModeKey = "gameMode";
  static inline const std::string gameEnvironmentKey = "gameEnvironment";
  static inline const std::string gameAutoShootKey{kit::kAutoShootKey};
  static inline const std::string gameSensitivityKey{kit::kSensitivityKey};
  static inline const std::string gameAimAssistKey{kit::kAimAssistKey};
  static inline const std::string gameHeadShotsKey = "headShots";
  static inline const std::string gameBossKillsKey = "bossKills";
  static inline const std::string gameKillsKey = "totalKills";
  static inline const std::string gamePlayerIcon = "playerIcon";
  static inline const std::string gamePlayerNameKey = "playerName";
  // The graphics quality's name ("Low", "Medium", "High"; "" until chosen reads as High).
  static inline const std::string gameGraphicsQualityKey = "graphicsQuality";
  // 1 = the on-screen controls are mirrored: stick on the right, fire and look on the left.
  static inline const std::string gameLeftHandedKey = "leftHanded";
  // 1 once the player has closed the card of controls shown at the first start.
  static inline const std::string gameKeyHelpSeenKey = "keyHelpSeen";

  // The current world's run: a fresh start is always in career mode.
  static bool& isTDMMode();
  static TDMTeamList& teamAData();
  static TDMTeamList& teamBData();
  static engine::Handle<engine::AudioSource>& audio_PlayButton();

  // Whether the key was ever written: for settings that are on, or at a default, until the
  // player changes them.
  static bool HasGameKey(const std::string& key);
  static int GetGameIntegerGameValue(const std::string& key);
  static void SetintegerGameValue(const std::string& key, int value);
  // Reads, adds the (possibly negative) delta and writes; no clamping.
  static void SetVariableIntegerGameValue(const std::string& key, int delta);
  static float GetFloatGameKeyValue(const std::string& key);
  static void SetFloatGameValue(const std::string& key, float value);
  static std::string GetStringGameKeyValue(const std::string& key);
  static void SetStringGameKeyValue(const std::string& key, const std::string& value);
  // Runs `sets` (calls of the setters above) so that they are stored together or, when one
  // of them fails or the game dies first, not at all. False when they were not stored.
  static bool SetGameValuesTogether(const std::function<void()>& sets);

  // The unlock key of a career level: "gameLevel" followed by the number.
  static std::string LevelKey(int level);

  static void PlayButtonSound();
  // Writes the first-run defaults, all in one transaction with the marker.
  static void SetDefaultValues();
  // Writes them unless the marker says an earlier start did: start-up calls it before the
  // first scene, whichever that is, and the component's creation step calls it too.
  static void SetDefaultValuesOnFirstRun();

 protected:
  void Awake() override;
};

}  // namespace game
