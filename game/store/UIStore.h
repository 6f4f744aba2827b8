#pragma once

#include "engine/core/Component.h"

namespace game {

// The Store screen's controller: two free gifts, 500 gold or 500 cash, each paid for by
// watching a rewarded video to its end.
class UIStore : public engine::Component {
 public:
  static constexpr int kGiftAmount = 500;

  // The gold button passes true, the cash button false.
  void FreeGift(bool val);
  void CallBackFreeGold();
  void CallBackFreeCash();
  void OnOK();
};

}  // namespace game
