/*
 * Merges boxes and one cylinder into a single vertex-coloured rifle mesh and hangs it on a scene
 * node. The first BuildRifle call makes the mesh and later calls share it, each with its own
 * caller's material. The muzzle node is added separately, so it can also be had without the mesh.
 */
#include "content/models/RifleModel.h"

#include <memory>

#include "content/models/HumanoidRig.h"
#include "content/models/PartMesh.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::MakeBox;
using engine::Vector3;

engine::Mesh MakeRifleMesh() {
  constexpr Vector3 kGunmetal{0.20f, 0.20f, 0.21f};
  constexpr Vector3 kFurniture{0.09f, 0.09f, 0.09f};
  PartMesh rifle;
  rifle.Add(MakeBox({0.045f, 0.075f, 0.28f}), {0.0f, 0.0f, 0.02f}, kGunmetal);     // receiver
  rifle.Add(MakeBox({0.05f, 0.055f, 0.22f}), {0.0f, -0.005f, 0.27f}, kFurniture);  // handguard
  // The turn lays the upright cylinder along Z. Its 0.24 m about z = 0.49 run from 0.37 to 0.61,
  // starting 0.01 inside the handguard, which ends at 0.27 + 0.11 = 0.38.
  rifle.Add(engine::MakeCylinder(0.011f, 0.24f, 8), {0.0f, 0.015f, 0.49f}, kGunmetal,
            engine::AngleAxis(90.0f, engine::kVectorRight));                    // barrel
  rifle.Add(MakeBox({0.01f, 0.04f, 0.01f}), {0.0f, 0.045f, 0.50f}, kGunmetal);  // front sight
  rifle.Add(MakeBox({0.02f, 0.025f, 0.08f}), {0.0f, 0.05f, 0.0f}, kGunmetal);   // rear sight
  rifle.Add(MakeBox({0.03f, 0.09f, 0.04f}), {0.0f, -0.075f, -0.01f}, kFurniture,
            engine::Euler(-15.0f, 0.0f, 0.0f));  // pistol grip, raked back
  rifle.Add(MakeBox({0.028f, 0.13f, 0.065f}), {0.0f, -0.10f, 0.10f}, kGunmetal,
            engine::Euler(10.0f, 0.0f, 0.0f));                                    // magazine
  rifle.Add(MakeBox({0.04f, 0.09f, 0.22f}), {0.0f, -0.02f, -0.24f}, kFurniture);  // stock
  return rifle.mesh();
}

void BuildRifle(engine::World& world, engine::Node& node, const engine::SharedMaterial& material) {
  static const engine::SharedMesh mesh = std::make_shared<const engine::Mesh>(MakeRifleMesh());
  node.AddComponent<engine::MeshRenderer>(mesh, material);
  AddMuzzle(world, node);
}

engine::Node& AddMuzzle(engine::World& world, engine::Node& rifle) {
  engine::Node& muzzle = world.CreateNode("Muzzle", &rifle);
  // This point is not measured from the mesh, so a longer barrel needs a new kRifleMuzzle too.
  muzzle.transform().SetLocalPosition(kRifleMuzzle);
  return muzzle;
}

}  // namespace content
