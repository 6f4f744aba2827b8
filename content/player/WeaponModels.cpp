/*
 * Builds the first-person weapons out of simple coloured shapes and says how the arms hold them.
 * WeaponModelBuilder returns a function that does its work only when called: it has MakeModel pick
 * the model for the class, puts the finished mesh on the weapon node and turns the model's muzzle
 * and sight points into child nodes. Those points are plain numbers matched by hand to the parts,
 * so moving a barrel or a sight means moving its point too. Parts are placed by their centres, in
 * metres, with the barrel along +Z.
 */
#include "content/player/WeaponModels.h"

#include <memory>

#include "content/models/PartMesh.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::MakeBox;
using engine::Vector3;

constexpr Vector3 kGunmetal{0.20f, 0.20f, 0.21f};
constexpr Vector3 kBlack{0.08f, 0.08f, 0.09f};
constexpr Vector3 kWood{0.42f, 0.25f, 0.12f};
constexpr Vector3 kOlive{0.26f, 0.31f, 0.18f};

// A quarter turn about the x axis, which lays a cylinder standing along y down along z.
const engine::Quaternion kAlongZ = engine::AngleAxis(90.0f, engine::kVectorRight);

// `startZ` is the near end, so half the length is added to get the centre. The rifle's 0.24 barrel
// from 0.37 is centred at 0.49 and ends at 0.61, one centimetre short of its muzzle point at 0.62.
void AddBarrel(PartMesh& part, float radius, float length, float startZ, float y) {
  part.Add(engine::MakeCylinder(radius, length, 8), {0.0f, y, startZ + length * 0.5f}, kGunmetal,
           kAlongZ);
}

// The points must be in the same space as the mesh, because they become children of the node that
// carries it.
struct Model {
  engine::Mesh mesh;
  Vector3 muzzle;  // metres, in the weapon's space
  Vector3 sight;   // the eye's mark on the line of the sights; none on a grenade
};

// Iron sights: a notched block at the back and a post at the front, their tops on the line
// of sight at sightY. Returns the eye's mark: the middle of the rear notch.
Vector3 AddSights(PartMesh& part, float sightY, float rearZ, float frontZ, float postHeight) {
  // Each block is 7 mm wide and centred 7 mm off the middle, which leaves a 7 mm notch between
  // them. Dropping the centre by half the 12 mm height puts the tops at sightY.
  part.Add(MakeBox({0.007f, 0.012f, 0.012f}), {-0.007f, sightY - 0.006f, rearZ}, kBlack);
  part.Add(MakeBox({0.007f, 0.012f, 0.012f}), {0.007f, sightY - 0.006f, rearZ}, kBlack);
  // The post hangs down from the sight line, so postHeight must be long enough to reach the
  // barrel. On the first rifle it ends at 0.055 - 0.03 = 0.025, just inside the barrel's top at
  // 0.026.
  part.Add(MakeBox({0.004f, postHeight, 0.006f}), {0.0f, sightY - postHeight * 0.5f, frontZ},
           kBlack);
  return {0.0f, sightY, rearZ};
}

Model PistolModel() {
  PartMesh pistol;
  pistol.Add(MakeBox({0.032f, 0.035f, 0.19f}), {0.0f, 0.03f, 0.06f}, kGunmetal);  // slide
  // The slide's top is at 0.0475, so the sights stand above it with their feet sunk in, each 1 cm
  // from an end of the slide.
  const Vector3 sight = AddSights(pistol, 0.055f, -0.025f, 0.145f, 0.008f);
  pistol.Add(MakeBox({0.03f, 0.1f, 0.045f}), {0.0f, -0.035f, 0.0f}, kBlack,
             engine::Euler(-12.0f, 0.0f, 0.0f));                             // grip
  pistol.Add(MakeBox({0.012f, 0.02f, 0.04f}), {0.0f, 0.0f, 0.06f}, kBlack);  // trigger guard
  return {pistol.mesh(), {0.0f, 0.03f, 0.16f}, sight};
}

Model RifleModel(int variant) {
  // The first rifle has wooden furniture and a curved magazine, the second black and straight.
  const Vector3 furniture = variant == 0 ? kWood : kBlack;
  PartMesh rifle;
  rifle.Add(MakeBox({0.045f, 0.075f, 0.28f}), {0.0f, 0.0f, 0.02f}, kGunmetal);
  rifle.Add(MakeBox({0.05f, 0.055f, 0.22f}), {0.0f, -0.005f, 0.27f}, furniture);
  AddBarrel(rifle, 0.011f, 0.24f, 0.37f, 0.015f);
  rifle.Add(MakeBox({0.03f, 0.09f, 0.04f}), {0.0f, -0.075f, -0.01f}, furniture,
            engine::Euler(-15.0f, 0.0f, 0.0f));
  // One tilted box serves for both magazines; the steeper 25 degrees stands in for the curve.
  rifle.Add(MakeBox({0.028f, 0.14f, 0.06f}), {0.0f, -0.10f, 0.10f}, kGunmetal,
            engine::Euler(variant == 0 ? 25.0f : 8.0f, 0.0f, 0.0f));
  rifle.Add(MakeBox({0.04f, variant == 0 ? 0.07f : 0.09f, 0.22f}), {0.0f, -0.02f, -0.24f},
            furniture);
  Vector3 sight;
  // The handle's top is at 0.08, so this rifle's sight line has to rise to 0.085, and the front
  // post doubles to 0.06 to still reach the barrel.
  if (variant != 0) {
    rifle.Add(MakeBox({0.02f, 0.04f, 0.09f}), {0.0f, 0.06f, 0.02f}, kBlack);  // carry handle
    sight = AddSights(rifle, 0.085f, -0.01f, 0.5f, 0.06f);
  } else {
    sight = AddSights(rifle, 0.055f, 0.12f, 0.57f, 0.03f);
  }
  return {rifle.mesh(), {0.0f, 0.015f, 0.62f}, sight};
}

Model ShotgunModel() {
  PartMesh shotgun;
  shotgun.Add(MakeBox({0.05f, 0.07f, 0.22f}), {0.0f, 0.0f, 0.02f}, kGunmetal);
  AddBarrel(shotgun, 0.016f, 0.42f, 0.12f, 0.02f);
  AddBarrel(shotgun, 0.012f, 0.34f, 0.12f, -0.012f);                          // magazine tube
  shotgun.Add(MakeBox({0.05f, 0.05f, 0.12f}), {0.0f, -0.015f, 0.3f}, kWood);  // pump
  shotgun.Add(MakeBox({0.04f, 0.1f, 0.26f}), {0.0f, -0.03f, -0.24f}, kWood);  // stock
  shotgun.Add(MakeBox({0.03f, 0.08f, 0.04f}), {0.0f, -0.06f, -0.03f}, kWood,
              engine::Euler(-15.0f, 0.0f, 0.0f));
  // A bead at the muzzle is the only sight: the eye looks along the top of the receiver to it.
  constexpr float kBead = 0.006f;
  // The barrel's top is at 0.02 + 0.016 = 0.036, and half the bead's size on top of that gives
  // 0.039.
  const Vector3 bead{0.0f, 0.039f, 0.52f};
  shotgun.Add(MakeBox(Vector3(kBead)), bead, kGunmetal);
  // The eye's mark is level with the bead's top, 0.042, which clears the receiver's top at 0.035.
  return {shotgun.mesh(), {0.0f, 0.02f, 0.55f}, {0.0f, bead.y + kBead * 0.5f, 0.0f}};
}

Model SmgModel() {
  PartMesh smg;
  smg.Add(MakeBox({0.05f, 0.08f, 0.22f}), {0.0f, 0.0f, 0.05f}, kBlack);
  AddBarrel(smg, 0.012f, 0.1f, 0.16f, 0.01f);
  smg.Add(MakeBox({0.025f, 0.18f, 0.035f}), {0.0f, -0.12f, 0.05f}, kGunmetal);  // long magazine
  smg.Add(MakeBox({0.03f, 0.085f, 0.04f}), {0.0f, -0.07f, -0.03f}, kBlack,
          engine::Euler(-10.0f, 0.0f, 0.0f));
  smg.Add(MakeBox({0.015f, 0.03f, 0.16f}), {0.0f, 0.0f, -0.13f}, kGunmetal);  // wire stock
  const Vector3 sight = AddSights(smg, 0.055f, -0.03f, 0.15f, 0.015f);
  return {smg.mesh(), {0.0f, 0.01f, 0.27f}, sight};
}

Model SniperModel() {
  PartMesh sniper;
  sniper.Add(MakeBox({0.045f, 0.07f, 0.3f}), {0.0f, 0.0f, 0.03f}, kOlive);
  AddBarrel(sniper, 0.012f, 0.5f, 0.18f, 0.015f);
  constexpr float kScopeLength = 0.26f;
  const Vector3 scope{0.0f, 0.075f, 0.04f};
  sniper.Add(engine::MakeCylinder(0.022f, kScopeLength, 10), scope, kBlack, kAlongZ);
  // The two mounts span 0.03 to 0.06 in height, overlapping both the receiver (top 0.035) and the
  // scope tube (bottom 0.053) so that no gap shows.
  sniper.Add(MakeBox({0.012f, 0.03f, 0.012f}), {0.0f, 0.045f, -0.04f}, kBlack);
  sniper.Add(MakeBox({0.012f, 0.03f, 0.012f}), {0.0f, 0.045f, 0.1f}, kBlack);
  sniper.Add(MakeBox({0.05f, 0.11f, 0.28f}), {0.0f, -0.03f, -0.26f}, kOlive);
  sniper.Add(MakeBox({0.03f, 0.085f, 0.04f}), {0.0f, -0.07f, -0.03f}, kOlive,
             engine::Euler(-15.0f, 0.0f, 0.0f));
  // The eye at the scope's eyepiece.
  return {sniper.mesh(), {0.0f, 0.015f, 0.69f}, scope - Vector3(0.0f, 0.0f, kScopeLength * 0.5f)};
}

Model GrenadeModel() {
  PartMesh grenade;
  grenade.Add(engine::MakeSphere(0.04f, 6, 10), {0.0f, 0.0f, 0.03f}, kOlive);
  grenade.Add(MakeBox({0.015f, 0.02f, 0.02f}), {0.0f, 0.045f, 0.03f}, kGunmetal);   // fuse
  grenade.Add(MakeBox({0.01f, 0.05f, 0.012f}), {0.025f, 0.02f, 0.03f}, kGunmetal);  // lever
  // The zero sight is a placeholder: the builder makes no sight node for a grenade.
  return {grenade.mesh(), {0.0f, 0.0f, 0.06f}, {0.0f, 0.0f, 0.0f}};
}

// Only the rifle has variants; the other classes look the same whatever `variant` is.
Model MakeModel(kit::WeaponClass weaponClass, int variant) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      return PistolModel();
    case kit::WeaponClass::Rifle:
      return RifleModel(variant);
    case kit::WeaponClass::Shotgun:
      return ShotgunModel();
    case kit::WeaponClass::Smg:
      return SmgModel();
    case kit::WeaponClass::Sniper:
      return SniperModel();
    case kit::WeaponClass::Grenade:
      return GrenadeModel();
  }
  // Reached only by a value outside the cases above, which gets the wooden rifle. Leaving out a
  // default case lets compilers warn when a new class is not handled.
  return RifleModel(0);
}

}  // namespace

// Class and variant are captured by value, so the returned function can be kept and called later,
// and each call makes a new mesh.
ViewModelWeaponBuilder WeaponModelBuilder(kit::WeaponClass weaponClass, int variant) {
  return [weaponClass, variant](engine::World& world, engine::Node& weapon) {
    Model model = MakeModel(weaponClass, variant);
    // One material is created on the first call and shared by every weapon built here, so changing
    // it changes them all. The colours are given per part instead.
    static const auto material = std::make_shared<engine::Material>();
    weapon.AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(std::move(model.mesh)), material);
    world.CreateNode("Muzzle", &weapon).transform().SetLocalPosition(model.muzzle);
    if (weaponClass != kit::WeaponClass::Grenade) {
      world.CreateNode(kViewModelSightName, &weapon).transform().SetLocalPosition(model.sight);
    }
  };
}

ViewModelHold WeaponHold(kit::WeaponClass weaponClass) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      // Held out further and a little higher, the left hand cupped under the right.
      return {.grip = {0.15f, -0.15f, 0.44f},
              .leftHand = {-0.02f, -0.08f, 0.0f},
              .sightDistance = 0.36f};
    case kit::WeaponClass::Rifle:
      return {.grip = {0.17f, -0.17f, 0.43f},
              .leftHand = {0.0f, -0.065f, 0.24f},
              .sightDistance = 0.32f};
    case kit::WeaponClass::Shotgun:
      return {.grip = {0.17f, -0.17f, 0.43f},
              .leftHand = {0.0f, -0.055f, 0.30f},
              .sightDistance = 0.3f};
    case kit::WeaponClass::Smg:
      return {.grip = {0.16f, -0.16f, 0.40f},
              .leftHand = {0.0f, -0.05f, 0.16f},
              .sightDistance = 0.28f};
    case kit::WeaponClass::Sniper:
      return {.grip = {0.17f, -0.18f, 0.43f},
              .leftHand = {0.0f, -0.06f, 0.26f},
              .sightDistance = 0.08f};
    case kit::WeaponClass::Grenade:
      // sightDistance keeps its default, as a grenade has no sight to bring to the eye.
      return {.grip = {0.17f, -0.15f, 0.38f}, .leftHand = {-0.06f, -0.09f, -0.02f}};
  }
  return {};
}

}  // namespace content
