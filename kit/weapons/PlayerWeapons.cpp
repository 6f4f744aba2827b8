/*
 * Runs the weapon set from LateUpdate: buttons start switches and throws, timers finish them, and
 * the weapon out gets its trigger when neither is under way. During a switch currentWeapon still
 * names the old weapon and pendingWeapon_ the next one, until FinishSwitch moves it over. Both
 * timers use scaled time, so they stand still when it stops.
 */
#include "kit/weapons/PlayerWeapons.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/WeaponBehavior.h"

namespace kit {
namespace {

float Now() {
  return engine::Time::time();
}

// Waits on the weapon set without holding it, so the routine may outlive it.
engine::Routine WaitForSwitch(engine::Handle<PlayerWeapons> weapons) {
  // Tested before the first wait, so a request that was refused or finished at once doesn't cost a
  // frame unless another switch is running.
  while (weapons && weapons->switching) {
    co_await engine::NextFrame{};
  }
}

}  // namespace

WeaponBehavior* PlayerWeapons::CurrentWeapon() const {
  return WeaponByNumber(currentWeapon + 1);
}

WeaponBehavior* PlayerWeapons::WeaponByNumber(int number) const {
  // An index of -1, meaning none, arrives here as number 0 and gives null, so callers can pass
  // index + 1 unchecked.
  if (number < 1 || number > static_cast<int>(weaponOrder.size())) {
    return nullptr;
  }
  return weaponOrder[static_cast<size_t>(number - 1)].Get();
}

WeaponBehavior* PlayerWeapons::GrenadeWeapon() const {
  return WeaponByNumber(grenadeWeapon + 1);
}

void PlayerWeapons::Awake() {
  for (size_t index = 0; index < weaponOrder.size(); ++index) {
    if (WeaponBehavior* weapon = weaponOrder[index].Get()) {
      weapon->owner = this;
      if (weapon->IsThrown()) {
        // If several weapons are thrown ones, the last in the order is kept.
        grenadeWeapon = static_cast<int>(index);
      }
    }
  }
}

void PlayerWeapons::Start() {
  Reinitialize();
}

void PlayerWeapons::Reinitialize() {
  // The equipped weapon is always carried; an index the list does not have falls back to
  // the first weapon.
  const engine::KeyValueStore* store = StoreOf(world());
  firstWeapon = store != nullptr ? store->GetInt(kSelectedWeaponKey) : 0;
  if (WeaponByNumber(firstWeapon + 1) == nullptr) {
    firstWeapon = 0;
  }
  WeaponBehavior* first = WeaponByNumber(firstWeapon + 1);
  if (first == nullptr) {
    return;
  }
  first->haveWeapon = true;
  // A weapon that is already out is not holstered, just drawn again below.
  if (WeaponBehavior* old = CurrentWeapon(); old != nullptr && old != first) {
    old->Holster();
  }
  // Drops any switch or throw under way. A leftover pendingWeapon_ would make RequestSwitch refuse
  // that weapon as already on its way.
  switching = false;
  pendingWeapon_ = -1;
  offhandThrowActive = false;
  currentWeapon = firstWeapon;
  switchTime = Now();
  first->Draw();
  ShowViewModels();
}

bool PlayerWeapons::RequestSwitch(int number) {
  WeaponBehavior* next = WeaponByNumber(number);
  const int index = number - 1;
  if (next == nullptr || !next->haveWeapon || index == currentWeapon || index == pendingWeapon_) {
    return false;
  }
  // A request made during a switch only replaces the pending weapon and restarts the holster time,
  // since the old weapon was holstered by the first request.
  if (WeaponBehavior* old = CurrentWeapon(); old != nullptr && !switching) {
    old->Holster();
  }
  pendingWeapon_ = index;
  switching = true;
  switchStart_ = Now();
  // Nothing is out yet: put the new one straight in the hands.
  if (CurrentWeapon() == nullptr) {
    FinishSwitch();
  }
  return true;
}

engine::Routine PlayerWeapons::SelectWeapon(int number) {
  RequestSwitch(number);
  return WaitForSwitch(engine::Handle<PlayerWeapons>(this));
}

bool PlayerWeapons::CanAim() const {
  const WeaponBehavior* weapon = CurrentWeapon();
  return weapon != nullptr && !switching && !offhandThrowActive && !weapon->IsThrown() &&
         !weapon->reloading && !weapon->IsSwinging() && weapon->IsReady();
}

bool PlayerWeapons::ThrowOffhandGrenade() {
  WeaponBehavior* grenade = GrenadeWeapon();
  const WeaponBehavior* held = CurrentWeapon();
  // Empty hands don't prevent a throw; only a held weapon in mid-swing does.
  if (grenade == nullptr || offhandThrowActive || switching ||
      (held != nullptr && held->IsSwinging())) {
    return false;
  }
  grenade->SyncGrenadeCount();
  if (grenade->bulletsLeft <= 0) {
    return false;
  }
  // This only starts the clock. TickCurrentWeapon releases the grenade after offhandThrowDelay and
  // ends the throw after offhandRecoverTime more, 0.25 + 0.45 = 0.7 s from the press at the
  // defaults.
  offhandThrowActive = true;
  offhandReleased_ = false;
  offhandStart_ = Now();
  if (WeaponBehavior* out = CurrentWeapon()) {
    out->CancelReload();
  }
  return true;
}

void PlayerWeapons::AddRecoil(float degrees) {
  if (MouseLook* look = mouseLook.Get()) {
    // The sideways part is random, up to 0.3 of the recoil either way: 2 degrees gives between
    // -0.6 and 0.6.
    const float side = world().random().Range(-0.3f, 0.3f) * degrees;
    look->AddRecoil(degrees, side);
  }
  if (CamAndWeapAnims* anims = camAnims.Get()) {
    anims->Kick({0.0f, degrees * 0.5f, 0.0f});
  }
}

void PlayerWeapons::LateUpdate() {
  if (engine::Time::deltaTime() <= 0.0f) {
    return;
  }
  // The order lets one frame carry a change through: a switch that finishes here gives the new
  // weapon its trigger at once, and the view models are set last, from the final currentWeapon.
  ReadWeaponButtons();
  if (switching && engine::DeadlineReached(Now(), switchStart_ + holsterTime)) {
    FinishSwitch();
  }
  TickCurrentWeapon();
  ShowViewModels();
}

void PlayerWeapons::ReadWeaponButtons() {
  const InputControl* control = input.Get();
  if (control == nullptr) {
    return;
  }
  if (control->selectWeapon > 0) {
    RequestSwitch(control->selectWeapon);
  } else if (control->cycleWeapon != 0) {
    // NextCarried gives an index, hence the + 1. When nothing else is carried it gives the current
    // weapon, which RequestSwitch refuses.
    RequestSwitch(NextCarried(control->cycleWeapon) + 1);
  }
  // The grenade button throws off-hand on its press.
  if (control->grenadeHold && !grenadeWasHeld_) {
    ThrowOffhandGrenade();
  }
  // Recorded even when the throw was refused, so holding the button doesn't try again until it is
  // let go.
  grenadeWasHeld_ = control->grenadeHold;
}

void PlayerWeapons::FinishSwitch() {
  switching = false;
  // The pending weapon may be gone since the request; currentWeapon then stays as it was.
  if (WeaponByNumber(pendingWeapon_ + 1) == nullptr) {
    pendingWeapon_ = -1;
    return;
  }
  currentWeapon = pendingWeapon_;
  pendingWeapon_ = -1;
  switchTime = Now();
  CurrentWeapon()->Draw();
}

void PlayerWeapons::TickCurrentWeapon() {
  if (offhandThrowActive) {
    const float now = Now();
    WeaponBehavior* grenade = GrenadeWeapon();
    if (!offhandReleased_ && engine::DeadlineReached(now, offhandStart_ + offhandThrowDelay)) {
      offhandReleased_ = true;
      if (grenade != nullptr) {
        grenade->Throw();
      }
    }
    // Tested in the same frame as the release, not instead of it: after a long frame that passes
    // both deadlines the grenade is still thrown before the throw ends.
    if (offhandReleased_ &&
        engine::DeadlineReached(now, offhandStart_ + offhandThrowDelay + offhandRecoverTime)) {
      offhandThrowActive = false;
    }
    return;
  }
  WeaponBehavior* weapon = CurrentWeapon();
  const InputControl* control = input.Get();
  if (weapon == nullptr || switching || control == nullptr) {
    return;
  }
  WeaponBehavior::Trigger trigger;
  trigger.fireHeld = control->fireHold;
  trigger.reloadPressed = control->reloadPress;
  trigger.meleePressed = control->meleePress;
  weapon->Tick(trigger);
}

void PlayerWeapons::ShowViewModels() {
  // Only the weapon out is shown, and no arms at all in third person.
  const bool firstPerson = !(mouseLook && mouseLook->thirdPerson);
  for (size_t index = 0; index < weaponOrder.size(); ++index) {
    WeaponBehavior* weapon = weaponOrder[index].Get();
    engine::Node* model = weapon != nullptr ? weapon->viewModel.Get() : nullptr;
    if (model == nullptr) {
      continue;
    }
    // The old model stays shown until FinishSwitch changes currentWeapon, and at -1 no model
    // matches.
    const bool shown = firstPerson && static_cast<int>(index) == currentWeapon;
    if (model->activeSelf() == shown) {
      continue;
    }
    model->SetActive(shown);
    // An animator starts over when its node comes back, so the raise is asked for after.
    if (shown) {
      weapon->Animate("Raise");
    }
  }
}

int PlayerWeapons::NextCarried(int step) const {
  const int count = static_cast<int>(weaponOrder.size());
  for (int offset = 1; offset <= count; ++offset) {
    // In C++ the remainder keeps the sign of the left side, so count is added and the remainder
    // taken again: with 4 weapons, index 0 and step -1, -1 % 4 is -1, which becomes 3. An empty
    // list never gets here, so count is not zero.
    const int index = ((currentWeapon + step * offset) % count + count) % count;
    const WeaponBehavior* weapon = weaponOrder[static_cast<size_t>(index)].Get();
    if (weapon != nullptr && weapon->haveWeapon) {
      return index;
    }
  }
  return currentWeapon;
}

}  // namespace kit
