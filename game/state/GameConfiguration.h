#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/state/Singleton.h"
#include "game/state/TDMMemberStats.h"

namespace game {

// The game's persistent state: the names of every stored key, the first-run
// defaults, typed accessors over the engine's key-value store, the in-memory
// mode flag and team hand-over, and the shared button-click sound.
// The accessors are static and work with or without the component.
class GameConfiguration : public Singleton<GameConfiguration> {
 public:
  std::string defaultKey = "Default";

  static inline const std::string gameCashKey = "gameCash";
  static inline const std::string gameGoldKey = "gameCoin";
  static inline const std::string gameSelectedLevelKey = "gameSelectedLevel";
  static inline const std::string gameLevelKey = "gameLevel";
  static inline const std::string gameSoundKey = "sound";
  static inline const std::string gameMusicKey = "music";
  static inline const std::string gameSelectedWeapon = "selectedWeapon";
  static inline const std::string gameMedicalKit = "medicalKit";
  static inline const std::string gameGrenade = "grenadeCount";
  static inline const std::string gameModeKey = "gameMode";
  static inline const std::string gameEnvironmentKey = "gameEnvironment";
  static inline const std::string gameAutoShootKey = "autoShoot";
  static inline const std::string gameSensitivityKey = "sensitivity";
  static inline const std::string gameHeadShotsKey = "headShots";
  static inline const std::string gameBossKillsKey = "bossKills";
  static inline const std::string gameKillsKey = "totalKills";
  static inline const std::string gamePlayerIcon = "playerIcon";
  static inline const std::string gamePlayerNameKey = "playerName";

  // Held for this run only: a fresh start is always in career mode.
  static inline bool isTDMMode = false;
  static inline TDMTeamList teamAData;
  static inline TDMTeamList teamBData;
  static inline engine::Handle<engine::AudioSource> audio_PlayButton;

  static int GetGameIntegerGameValue(const std::string& key);
  static void SetintegerGameValue(const std::string& key, int value);
  // Reads, adds the (possibly negative) delta and writes; no clamping.
  static void SetVariableIntegerGameValue(const std::string& key, int delta);
  static float GetFloatGameKeyValue(const std::string& key);
  static void SetFloatGameValue(const std::string& key, float value);
  static std::string GetStringGameKeyValue(const std::string& key);
  static void SetStringGameKeyValue(const std::string& key, const std::string& value);

  // The unlock key of a career level: "gameLevel" followed by the number.
  static std::string LevelKey(int level);

  static void PlayButtonSound();
  void SetDefaultValues();

 protected:
  void Awake() override;
};

}  // namespace game
