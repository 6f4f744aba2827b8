/*
 * Keeps the player's model in step with the camera mode, the look and the movement. It works in
 * LateUpdate, so it reads input and movement after the frame's updates.
 */
#include "kit/player/PlayerCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"

namespace kit {

void PlayerCharacter::LateUpdate() {
  engine::Node* model = body.Get();
  if (model == nullptr) {
    return;
  }
  // A missing look counts as first person, so the model is hidden and the Yaw call below is never
  // reached without one.
  const bool thirdPerson = mouseLook && mouseLook->thirdPerson;
  if (model->activeSelf() != thirdPerson) {
    model->SetActive(thirdPerson);
  }
  if (!thirdPerson) {
    return;
  }
  // The body faces where the player looks, upright.
  model->transform().SetRotation(engine::AngleAxis(mouseLook->Yaw(), engine::kVectorUp));
  engine::Animator* animation = animator.Get();
  if (animation == nullptr || !animation->controller()) {
    return;
  }
  const int state = WantedState();
  if (animation->GetInteger(animStateParameter) != state) {
    animation->SetInteger(animStateParameter, state);
  }
}

// A held trigger wins over movement: sprinting while firing gives attackState, not runState.
// Without a walker the body idles.
int PlayerCharacter::WantedState() const {
  const FPSPlayer* owner = player.Get();
  if (owner != nullptr && owner->input && owner->input->fireHold) {
    return attackState;
  }
  const FPSWalker* movement = walker.Get();
  if (movement == nullptr || !movement->moving) {
    return idleState;
  }
  return movement->sprintActive ? runState : walkState;
}

}  // namespace kit
