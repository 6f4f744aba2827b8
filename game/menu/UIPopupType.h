#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// Which of the popup's buttons show.
enum class UIPopupType : int32_t {
  OneButtonPopup = 0,  // the first button only
  TwoButtonPopup = 1,  // both
  LoadingPopup = 2,    // none: the code that raised it dismisses it
};

// One button of a popup: its label and what a click runs. Entry 0 is the first button.
struct PopupButton {
  std::string label;
  std::function<void()> callback;
};
using PopupButtonParams = std::vector<PopupButton>;

}  // namespace game
