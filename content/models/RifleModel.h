#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// The standard rifle, in its own space: origin at the receiver above the pistol grip, barrel
// along +Z, the muzzle at HumanoidRig's kRifleMuzzle. Vertex-coloured for a white material.
engine::Mesh MakeRifleMesh();

// Gives node the rifle's model (drawn with material) and a "Muzzle" child where shots leave.
void BuildRifle(engine::World& world, engine::Node& node, const engine::SharedMaterial& material);
// Only the "Muzzle" child, for a rifle whose mesh is drawn as part of a larger model.
engine::Node& AddMuzzle(engine::World& world, engine::Node& rifle);

}  // namespace content
