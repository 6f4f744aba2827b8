#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace game {

// The level's music, on its own looping source, played only when the player's "music" setting
// is 1 (the level's sound set-up ignores that setting; the music obeys it). Nothing in a level
// changes the setting, so it is read once, at the start.
class LevelMusic : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> music;  // its clip loops; the node's own source when unset

 protected:
  void Start() override;
};

}  // namespace game
