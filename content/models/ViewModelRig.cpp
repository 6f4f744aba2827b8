#include "content/models/ViewModelRig.h"

#include <memory>

#include "content/models/PartMesh.h"
#include "content/models/RifleModel.h"
#include "content/models/ViewModelController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Vector3;

// A glove around the grip at hand (pivot or left-arm space) and a sleeve from the wrist back
// out of the bottom of the view toward elbow.
engine::SharedMesh MakeArm(const ViewModelLook& look, Vector3 hand, Vector3 gloveSize,
                           Vector3 wrist, Vector3 elbow) {
  PartMesh arm;
  arm.Add(engine::MakeBox(gloveSize), hand, look.glove);
  arm.AddLimb(wrist, elbow, 0.042f, look.sleeve);
  return std::make_shared<const engine::Mesh>(arm.mesh());
}

}  // namespace

engine::Node& BuildViewModel(engine::World& world, const ViewModelLook& look, engine::Node* parent,
                             const ViewModelWeaponBuilder& buildWeapon, const ViewModelHold& hold) {
  engine::World::BuildScope scope(world);
  auto material = std::make_shared<engine::Material>();

  engine::Node& root = world.CreateNode("ViewModel", parent);
  root.transform().SetLocalPosition(hold.grip);
  engine::Node& pivot = world.CreateNode("WeaponPivot", &root);

  engine::Node& weapon = world.CreateNode("Weapon", &pivot);
  if (buildWeapon) {
    buildWeapon(world, weapon);
  } else {
    BuildRifle(world, weapon, material);
  }

  // The right hand on the pistol grip, its forearm running back and down to the right; the
  // left where the hold puts it, its forearm running back and down to the left. Neither
  // elbow comes into view.
  engine::Node& rightArm = world.CreateNode("RightArm", &pivot);
  rightArm.AddComponent<engine::MeshRenderer>(
      MakeArm(look, {0.0f, -0.065f, -0.005f}, {0.065f, 0.09f, 0.10f}, {0.01f, -0.09f, -0.05f},
              {0.10f, -0.24f, -0.34f}),
      material);
  engine::Node& leftArm = world.CreateNode("LeftArm", &pivot);
  const Vector3 leftHand = hold.leftHand;
  leftArm.AddComponent<engine::MeshRenderer>(
      MakeArm(look, leftHand, {0.08f, 0.06f, 0.10f}, leftHand + Vector3{-0.01f, -0.03f, -0.04f},
              leftHand + Vector3{-0.17f, -0.19f, -0.28f}),
      material);

  root.AddComponent<engine::Animator>().SetController(ViewModelController());
  return root;
}

}  // namespace content
