/*
 * Turns the aim state into one blend, aimBlend, and derives the weapon holder's place, the
 * camera's field of view and the scope state from it. LateUpdate fixes the order: blend and sway
 * move first because the later steps read them.
 */
#include "kit/weapons/Ironsights.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace kit {

void Ironsights::LateUpdate() {
  const float deltaSeconds = engine::Time::deltaTime();
  if (deltaSeconds <= 0.0f) {
    return;
  }
  const bool aiming = player && player->zoomed;
  // Steps linearly and stops exactly on the target, which the test for 1 in UpdateScopeView relies
  // on. At the default aimSpeed of 10 the whole way takes 0.1 s.
  aimBlend = engine::MoveTowards(aimBlend, aiming ? 1.0f : 0.0f, aimSpeed * deltaSeconds);
  UpdateBobAmounts(aiming);
  UpdateSway(deltaSeconds);
  PlaceWeapon();
  ZoomCamera();
  UpdateScopeView();
}

void Ironsights::UpdateBobAmounts(bool aiming) {
  // Aiming steadies the view; sprinting swings it.
  float scale = 1.0f;
  // The first match wins and the scales don't multiply: aiming while crouched gives 0.25.
  if (aiming) {
    scale = 0.25f;
  } else if (walker && walker->sprintActive) {
    scale = 1.6f;
  } else if (walker && (walker->crouched || walker->prone)) {
    scale = 0.6f;
  }
  bobAmtPos = {scale, scale};
  bobAmtAngles = {scale, scale, scale};
}

void Ironsights::UpdateSway(float deltaSeconds) {
  // The quotient stays between 0 and 1 however long the frame, so the sway can't flip sign: a step
  // of 0.5 s keeps 0.25, where 1 - 6 * 0.5 would give -2.
  const float keep = 1.0f / (1.0f + 6.0f * deltaSeconds);
  side *= keep;
  raise *= keep;
  if (const MouseLook* look = mouseLook.Get()) {
    side = engine::Clamp(side + look->horizontalDelta * 0.05f, -1.0f, 1.0f);
    raise = engine::Clamp(raise + look->verticalDelta * 0.05f, -1.0f, 1.0f);
  }
}

void Ironsights::PlaceWeapon() {
  engine::Node* holder = weaponObj.Get();
  if (holder == nullptr) {
    return;
  }
  const PlayerWeapons* weapons = playerWeapons.Get();
  const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
  const engine::Vector3 aimPosition = weapon != nullptr ? weapon->aimPosition : hipPosition;
  engine::Vector3 position = engine::Lerp(hipPosition, aimPosition, aimBlend);
  if (const CamAndWeapAnims* anims = camAnims.Get()) {
    // The weapon bobs against the camera's step, less when aimed.
    const float weight = 1.0f - 0.8f * aimBlend;
    position.x -= anims->camPosAnim.x * 0.4f * weight;
    position.y += anims->camPosAnim.y * 0.5f * weight;
  }
  position.x -= side * 0.01f * (1.0f - aimBlend);
  // Sway fades out as the sights come up, but jumpAmt stands outside that factor, so a landing
  // dips an aimed weapon in full.
  position.y -= raise * 0.01f * (1.0f - aimBlend) + jumpAmt;
  holder->transform().SetLocalPosition(position);
}

void Ironsights::ZoomCamera() {
  engine::Camera* view = camera.Get();
  if (view == nullptr) {
    return;
  }
  float zoomFov = defaultFov;
  if (const PlayerWeapons* weapons = playerWeapons.Get()) {
    if (const WeaponBehavior* weapon = weapons->CurrentWeapon()) {
      zoomFov = weapon->config.zoomFov;
    }
  }
  view->fieldOfView = engine::Lerp(defaultFov, zoomFov, aimBlend);
}

void Ironsights::UpdateScopeView() {
  const PlayerWeapons* weapons = playerWeapons.Get();
  const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
  throughScope = weapon != nullptr && weapon->config.scoped && aimBlend >= 1.0f;
  engine::Node* hide = throughScope ? weapon->viewModel.Get() : nullptr;
  // Renderers are touched only when the model to hide changes. If the weapon changes while scoped,
  // the old model is drawn again before the new one is hidden.
  if (hiddenModel_.Get() == hide) {
    return;
  }
  DrawModel(hiddenModel_.Get(), true);
  DrawModel(hide, false);
  hiddenModel_ = hide;
}

void Ironsights::OnDisable() {
  throughScope = false;
  DrawModel(hiddenModel_.Get(), true);
  hiddenModel_.Reset();
}

// Switches the renderers and leaves the node active, because PlayerWeapons::ShowViewModels takes
// an inactive node as one to bring back and plays its raise again.
void Ironsights::DrawModel(engine::Node* model, bool drawn) {
  if (model == nullptr) {
    return;
  }
  for (engine::MeshRenderer* renderer :
       model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->SetEnabled(drawn);
  }
}

}  // namespace kit
