#pragma once

#include "engine/core/Component.h"

namespace game {

// The mode screen: career missions or team deathmatch (mode 1).
class ModeSelection : public engine::Component {
 public:
  static constexpr int kTeamDeathmatchMode = 1;
  static constexpr int kCareerMode = 0;

  void OnModeSelection(int mode);
};

}  // namespace game
