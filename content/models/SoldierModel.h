#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// Variant flags of SoldierLook::variant, combined with |.
enum SoldierVariant : int {
  kSoldierHelmet = 0,  // the default headgear
  kSoldierCap = 1 << 0,
  kSoldierBackpack = 1 << 1,
  kSoldierGoggles = 1 << 2,
};

// How one soldier looks; colours are sRGB in [0, 1].
struct SoldierLook {
  engine::Vector3 uniform{0.34f, 0.38f, 0.26f};
  engine::Vector3 vest{0.22f, 0.25f, 0.18f};
  engine::Vector3 helmet{0.29f, 0.32f, 0.22f};  // helmet or cap
  engine::Vector3 skin{0.80f, 0.62f, 0.48f};
  engine::Vector3 team{0.20f, 0.45f, 0.90f};  // the side's patch on both sleeves
  int variant = kSoldierHelmet;               // SoldierVariant flags
};

// The two sides' usual colours: 0 woodland green with blue patches, 1 desert tan with red
// ones; the variant also picks one of a few skin tones.
SoldierLook TeamLook(int team, int variant = kSoldierHelmet);

// Paths below the soldier's root of the nodes game code looks for.
inline constexpr const char* kSoldierBodyPath = "Body";
inline constexpr const char* kSoldierHeadPath = "Body/Hips/Spine/Chest/Neck/Head";
inline constexpr const char* kSoldierChestPath = "Body/Hips/Spine/Chest";
inline constexpr const char* kSoldierMuzzlePath = "Body/Hips/Spine/Chest/Rifle/Muzzle";

// A soldier about 1.8 m tall, feet at the root's origin, facing +Z, the M4 in hands: the
// skeleton of HumanoidRig with rounded low-poly parts on its bones (helmet or cap, plate
// carrier, gloves, boots, a face), and an Animator on the root running SoldierController().
// The parts of each finish are one mesh skinned on the bones (MeshRenderers on the root whose
// bones are the skeleton's in HumanoidBone order; soldiers of one look share the meshes, built
// once), so a soldier is one draw per finish, however many parts it has. The head bone carries
// the head and headgear (a head-shot hit zone), "Muzzle" marks where shots leave the rifle.
// Returns the root, named "Soldier".
engine::Node& BuildSoldier(engine::World& world, const SoldierLook& look, engine::Node* parent);
// Builds the meshes of a look ahead of its first soldier, as a level's load does.
void PrepareSoldierModel(const SoldierLook& look);

}  // namespace content
