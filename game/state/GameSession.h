#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/state/TDMMemberStats.h"

namespace game {

// The game state that lives in memory for one run and is never stored: kept by the world,
// so a new world starts in career mode with no teams handed over and no button sound.
struct GameSession {
  bool isTDMMode = false;
  TDMTeamList teamAData;
  TDMTeamList teamBData;
  engine::Handle<engine::AudioSource> audio_PlayButton;

  static GameSession& Of(engine::World& world) {
    return world.services().FindOrProvide<GameSession>();
  }
};

}  // namespace game
