#include "content/models/ViewModelRig.h"

#include <string>

#include "content/models/ViewModelController.h"
#include "content/models/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Vector3;

// From each wrist back to an elbow below and behind the camera, out of view: the right arm's
// runs down to the right, the left's down to the left and less far back, reaching forward.
constexpr Vector3 kRightElbowFromWrist{0.10f, -0.18f, -0.30f};
constexpr Vector3 kLeftElbowFromWrist{-0.12f, -0.20f, -0.26f};

std::string Key(const HandHold& hold, const HandLook& look, bool left) {
  std::string key = left ? "left-arm" : "right-arm";
  for (float value : {hold.position.x, hold.position.y, hold.position.z, hold.rotation.x,
                      hold.rotation.y, hold.rotation.z, hold.rotation.w, hold.radius, look.glove.x,
                      look.glove.y, look.glove.z, look.sleeve.x, look.sleeve.y, look.sleeve.z}) {
    key += " " + std::to_string(value);
  }
  return key;
}

// The hand on its hold and the forearm from its wrist; the left arm's parts are in the left
// arm bone's space, whose rest is at the weapon's origin.
std::shared_ptr<const Model> Arm(const HandHold& hold, const HandLook& look, bool left) {
  return CachedModel(Key(hold, look, left), [&] {
    ModelBuilder arm;
    AddGlovedHand(arm, hold, left, look);
    const Vector3 wrist = WristOf(hold, left);
    AddSleevedForearm(arm, wrist, wrist + (left ? kLeftElbowFromWrist : kRightElbowFromWrist),
                      look);
    return arm.Build();
  });
}

}  // namespace

engine::Node& BuildViewModel(engine::World& world, const HandLook& look, engine::Node* parent,
                             const WeaponModel& weapon, const ViewModelHold& hold) {
  engine::World::BuildScope scope(world);
  engine::Node& root = world.CreateNode("ViewModel", parent);
  root.transform().SetLocalPosition(hold.grip);
  engine::Node& pivot = world.CreateNode("WeaponPivot", &root);

  engine::Node& weaponNode = world.CreateNode("Weapon", &pivot);
  AddWeaponModel(world, weaponNode, weapon, kViewModelSightName);
  engine::Node& rightArm = world.CreateNode("RightArm", &pivot);
  AddModelRenderers(rightArm, *Arm(weapon.rightHand, look, false));
  engine::Node& leftArm = world.CreateNode("LeftArm", &pivot);
  if (weapon.leftHand) {
    AddModelRenderers(leftArm, *Arm(*weapon.leftHand, look, true));
  }

  // A shadow of the arms and weapon alone, with no body, would only look odd on the floor.
  for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->castShadows = false;
  }
  root.AddComponent<engine::Animator>().SetController(ViewModelController());
  return root;
}

}  // namespace content
