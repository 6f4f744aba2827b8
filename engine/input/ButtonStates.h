#pragma once

#include <bitset>
#include <cstddef>

namespace engine {

// Held, pressed-this-frame and released-this-frame flags for a set of buttons named by an
// enum. A press and a release in the same frame both show, and the button ends up not held.
template <typename Button, size_t kCount>
class ButtonStates {
 public:
  void Press(Button button) {
    const size_t index = Index(button);
    if (index >= kCount || held_[index]) {
      return;  // a key repeat or a press we already saw
    }
    held_[index] = true;
    down_[index] = true;
  }

  void Release(Button button) {
    const size_t index = Index(button);
    if (index >= kCount || !held_[index]) {
      return;  // a release whose press happened while we were not looking
    }
    held_[index] = false;
    up_[index] = true;
  }

  void ReleaseAll() {
    up_ |= held_;
    held_.reset();
  }

  // The frame's flags end when the next frame's input step begins.
  void BeginFrame() {
    down_.reset();
    up_.reset();
  }

  bool Held(Button button) const { return Test(held_, button); }
  bool Down(Button button) const { return Test(down_, button); }
  bool Up(Button button) const { return Test(up_, button); }
  bool AnyHeld() const { return held_.any(); }
  bool AnyDown() const { return down_.any(); }

 private:
  static size_t Index(Button button) { return static_cast<size_t>(button); }
  static bool Test(const std::bitset<kCount>& bits, Button button) {
    const size_t index = Index(button);
    return index < kCount && bits[index];
  }

  std::bitset<kCount> held_;
  std::bitset<kCount> down_;
  std::bitset<kCount> up_;
};

}  // namespace engine
