/*
 * Falls back to the node's own source when none is set, then loops it; a setting other than 1
 * leaves the source untouched.
 */
#include "game/mission/LevelMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/state/GameConfiguration.h"

namespace game {

void LevelMusic::Start() {
  if (!music) {
    music = node().GetComponent<engine::AudioSource>();
  }
  engine::AudioSource* source = music.Get();
  if (source == nullptr ||
      GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameMusicKey) != 1) {
    return;
  }
  source->loop = true;
  source->Play();
}

}  // namespace game
