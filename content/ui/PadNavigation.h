#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Button;
class Image;
class Selectable;
class Slider;
}  // namespace engine

namespace content {

// Lets a menu be worked without touching it: the gamepad's d-pad or left stick and the
// keyboard's arrow keys move a highlight to the nearest button or slider that way, and the
// pad's A button or Enter clicks the highlighted button. Left and right on a highlighted slider
// move it by a tenth of its range (by one for whole numbers); up and down leave it. It sits on the
// menu's root; the buttons are the active, interactable ones below it, looked at afresh on every
// move, so buttons the menu hides or shows (a reward it may offer) are skipped or reached. Opening
// the menu highlights `first`, or the button nearest to it (on its row first) while it cannot be
// pressed. The highlight shows only while the keys or a pad are in use (KeysInUse), not in touch
// play. Input is read every frame whatever the time scale, so a frozen game's menu answers.
class PadNavigation : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  // The left stick counts as a push once it leans this far, and again only after it has come
  // back under half of it.
  static constexpr float kStickPush = 0.6f;

  engine::Handle<engine::Button> first;  // highlighted when the menu opens

  static constexpr int kSliderSteps = 10;  // pushes from one end of a slider to the other

  engine::Selectable* Selected() const { return selected_.Get(); }
  void Select(engine::Selectable& selectable);
  // The nearest button or slider from the highlighted one in `direction` (canvas units, y up),
  // chosen by the distance along it plus twice the gap across (none while the two overlap
  // across) and a fifth of how far their centres lie apart across; none past the last one
  // that way.
  engine::Selectable* Neighbour(engine::Vector2 direction) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<engine::Selectable*> Reachable() const;
  void Step(engine::Slider& slider, float direction) const;
  engine::Vector2 ReadMove();
  bool ReadConfirm() const;
  void Highlight();
  void SelectFirst();

  engine::Handle<engine::Selectable> selected_;
  engine::Handle<engine::Image> rim_;
  bool stickPushed_ = false;
  bool justOpened_ = false;
};

}  // namespace content
