/*
 * Reads and writes the game's state for callers that hold no instance. Stored values go through
 * the KeyValueStore and in-memory ones through GameSession, both looked up in the current world at
 * each call, so nothing here keeps a pointer across worlds. The component itself matters only at
 * creation, when Awake registers it, picks up the click sound and has missing defaults written.
 */
#include "game/state/GameConfiguration.h"

#include <cassert>

#include "engine/storage/KeyValueStore.h"
#include "game/state/GameSession.h"

namespace game {
namespace {

engine::KeyValueStore& Store() {
  engine::KeyValueStore* store = engine::World::Current().services().Find<engine::KeyValueStore>();
  assert(store != nullptr && "no KeyValueStore: provide one to the world before using game state");
  return *store;
}

GameSession& Session() {
  return GameSession::Of(engine::World::Current());
}

}  // namespace

// Hands out a reference into the session, so assigning to the result changes the mode for every
// later caller in this world.
bool& GameConfiguration::isTDMMode() {
  return Session().isTDMMode;
}

TDMTeamList& GameConfiguration::teamAData() {
  return Session().teamAData;
}

TDMTeamList& GameConfiguration::teamBData() {
  return Session().teamBData;
}

engine::Handle<engine::AudioSource>& GameConfiguration::audio_PlayButton() {
  return Session().audio_PlayButton;
}

bool GameConfiguration::HasGameKey(const std::string& key) {
  return Store().HasKey(key);
}

int GameConfiguration::GetGameIntegerGameValue(const std::string& key) {
  return Store().GetInt(key);
}

void GameConfiguration::SetintegerGameValue(const std::string& key, int value) {
  Store().SetInt(key, value);
}

// With 1500 stored, a delta of -200 writes 1300. The read and the write are separate store calls,
// so a caller that needs them indivisible wraps them in SetGameValuesTogether.
void GameConfiguration::SetVariableIntegerGameValue(const std::string& key, int delta) {
  SetintegerGameValue(key, GetGameIntegerGameValue(key) + delta);
}

float GameConfiguration::GetFloatGameKeyValue(const std::string& key) {
  return Store().GetFloat(key);
}

void GameConfiguration::SetFloatGameValue(const std::string& key, float value) {
  Store().SetFloat(key, value);
}

std::string GameConfiguration::GetStringGameKeyValue(const std::string& key) {
  return Store().GetString(key);
}

void GameConfiguration::SetStringGameKeyValue(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}

bool GameConfiguration::SetGameValuesTogether(const std::function<void()>& sets) {
  return Store().Transaction(sets);
}

std::string GameConfiguration::LevelKey(int level) {
  return gameLevelKey + std::to_string(level);
}

// Silent unless the sound setting is exactly 1 and the source is still alive, so it can be called
// before Awake has found one.
void GameConfiguration::PlayButtonSound() {
  engine::Handle<engine::AudioSource>& click = audio_PlayButton();
  if (GetGameIntegerGameValue(gameSoundKey) == 1 && click) {
    click->Play();
  }
}

void GameConfiguration::Awake() {
  Singleton::Awake();
  // A second copy is already being destroyed by the base step, so it must not replace the
  // session's sound with its own child's.
  if (!IsRegisteredInstance()) {
    return;
  }
  if (node().ChildCount() > 0) {
    GameSession::Of(world()).audio_PlayButton = node().Child(0).GetComponent<engine::AudioSource>();
  }
  SetDefaultValuesOnFirstRun();
}

void GameConfiguration::SetDefaultValuesOnFirstRun() {
  // The marker is written with the defaults, so calling this again at component creation leaves
  // the player's progress alone.
  if (GetGameIntegerGameValue(firstRunMarkerKey) == 0) {
    SetDefaultValues();
  }
}

// Should the game die part-way, the next start finds neither the marker nor any default and
// writes them all again.
void GameConfiguration::SetDefaultValues() {
  // Does not look at the marker: a direct call puts cash back to 1500 and gold to 50, while keys
  // not listed here keep their values.
  SetGameValuesTogether([] {
    SetintegerGameValue(gameCashKey, 1500);
    SetintegerGameValue(gameGoldKey, 50);
    SetintegerGameValue(gameGrenade, 5);
    SetintegerGameValue(gameMedicalKit, 2);
    SetintegerGameValue(LevelKey(1), 1);
    SetintegerGameValue(gameSelectedLevelKey, 1);
    SetintegerGameValue(gameSoundKey, 1);
    SetintegerGameValue(gameMusicKey, 1);
    SetintegerGameValue(firstRunMarkerKey, 1);
    SetintegerGameValue(gameEnvironmentKey, 1);
    SetintegerGameValue(gameAimAssistKey, 1);
    SetStringGameKeyValue(gamePlayerNameKey, "Player");
  });
}

}  // namespace game
