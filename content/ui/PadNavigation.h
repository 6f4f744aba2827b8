#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace content {

// Lets a menu be worked without touching it: the gamepad's d-pad or left stick and the
// keyboard's arrow keys move a highlight to the nearest button that way, and the pad's A button
// or Enter clicks the highlighted one. It sits on the menu's root; the buttons are the active,
// interactable ones below it, looked at afresh on every move, so buttons the menu hides or shows
// (a reward it may offer) are skipped or reached. Opening the menu highlights `first`, or the
// button nearest to it (on its row first) while it cannot be pressed. The highlight shows only
// while the keys or a pad are in use (KeysInUse), not in touch play. Input is read every frame
// whatever the time scale, so a frozen game's menu answers.
class PadNavigation : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  // The left stick counts as a push once it leans this far, and again only after it has come
  // back under half of it.
  static constexpr float kStickPush = 0.6f;

  engine::Handle<engine::Button> first;  // highlighted when the menu opens

  engine::Button* Selected() const { return selected_.Get(); }
  void Select(engine::Button& button);
  // The nearest button from the highlighted one in `direction` (canvas units, y up), chosen by
  // the distance along it plus twice the distance across; none past the last one that way.
  engine::Button* Neighbour(engine::Vector2 direction) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<engine::Button*> Buttons() const;
  engine::Vector2 ReadMove();
  bool ReadConfirm() const;
  void Highlight();
  void SelectFirst();

  engine::Handle<engine::Button> selected_;
  engine::Handle<engine::Image> rim_;
  bool stickPushed_ = false;
  bool justOpened_ = false;
};

}  // namespace content
