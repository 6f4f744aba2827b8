/*
 * Parts collect in one list per finish, and Build merges each list into a single mesh. A plain
 * shape passes through AddPlaced, which settles normals, uvs, colour and bone in that order, while
 * a finished model keeps its own normals and colours and only gets new uvs and perhaps a bone.
 * AddModelRenderers then turns each mesh that exists into a renderer, and CachedModel keeps whole
 * models by key.
 */
#include "content/models/ModelBuilder.h"

#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

// The rightmost matrix acts first: with scale 2 and position 3 on X, a vertex at x = 1 lands at 2
// + 3 = 5.
engine::Matrix4 Placement(const Part& part) {
  return glm::translate(engine::Matrix4(1.0f), part.position) * glm::mat4_cast(part.rotation) *
         glm::scale(engine::Matrix4(1.0f), part.scale);
}

// Each vertex takes its uv from the model-space plane its normal faces most squarely, so the
// grain keeps its size on parts of any size and runs along the model's length (Z) on every
// side face.
void ProjectUvs(engine::Mesh& mesh, engine::Vector2 grainMetres) {
  mesh.uvs.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const engine::Vector3 p = mesh.positions[i];
    const engine::Vector3 facing = glm::abs(mesh.normals[i]);
    engine::Vector2 plane;
    // Ties go to Z, then X, so a normal halfway between X and Z counts as end grain.
    if (facing.z >= facing.x && facing.z >= facing.y) {
      plane = {p.x, p.y};  // the end grain
    } else if (facing.x >= facing.y) {
      plane = {p.z, p.y};
    } else {
      plane = {p.z, p.x};
    }
    // One uv unit spans one grain size: with a grain of 0.5 m, a point 1 m along gets 2. Neither
    // grain component may be zero.
    mesh.uvs[i] = plane / grainMetres;
  }
}

}  // namespace

size_t Model::TriangleCount() const {
  size_t count = 0;
  for (const engine::SharedMesh& mesh : meshes) {
    count += mesh ? mesh->TriangleCount() : 0;
  }
  return count;
}

engine::Bounds Model::bounds() const {
  engine::Bounds all;
  for (const engine::SharedMesh& mesh : meshes) {
    // Empty bounds are skipped so they can't affect the union.
    if (mesh && !mesh->bounds.Empty()) {
      all.Encapsulate(mesh->bounds);
    }
  }
  return all;
}

void ModelBuilder::Add(const engine::Mesh& shape, const Part& part) {
  AddPlaced(engine::Transformed(shape, Placement(part)), part);
}

void ModelBuilder::AddMirrored(const engine::Mesh& shape, const Part& part) {
  Add(shape, part);
  const engine::Matrix4 mirror = glm::scale(engine::Matrix4(1.0f), {-1.0f, 1.0f, 1.0f});
  // The mirror stands leftmost and so acts after placement, flipping the position as well: a part
  // at x = 0.2 gets its twin at x = -0.2. Both carry the same bone number.
  AddPlaced(engine::Transformed(shape, mirror * Placement(part)), part);
}

void ModelBuilder::Add(const Model& other, const engine::Matrix4& placement, int bone) {
  for (int finish = 0; finish < kFinishCount; ++finish) {
    if (other.meshes[finish] == nullptr) {
      continue;
    }
    engine::Mesh placed = engine::Transformed(*other.meshes[finish], placement);
    // The placement has moved the vertices, so the uvs are projected again to fit the grain to the
    // new model's space.
    ProjectUvs(placed, FinishGrainMetres(static_cast<Finish>(finish)));
    if (bone >= 0) {
      // Every vertex gets the one bone, replacing any numbers the model had; a negative bone
      // leaves those alone. Numbers are stored in a byte, so they must stay below 256.
      placed.bones.assign(placed.positions.size(), static_cast<uint8_t>(bone));
      placed.RecalculateBounds();
    }
    parts_[finish].push_back(std::move(placed));
  }
}

void ModelBuilder::AddPlaced(engine::Mesh placed, const Part& part) {
  if (part.shading != Shading::AsBuilt) {
    // New normals come first because ProjectUvs picks its planes from them. Flat passes a crease
    // angle of zero.
    placed =
        engine::WithNormals(placed, part.shading == Shading::Smooth ? kSmoothCreaseDegrees : 0.0f);
  }
  ProjectUvs(placed, FinishGrainMetres(part.finish));
  placed.SetColour(engine::Vector4(part.colour, 1.0f));
  if (part.bone >= 0) {
    placed.bones.assign(placed.positions.size(), static_cast<uint8_t>(part.bone));
  }
  placed.RecalculateBounds();
  parts_[static_cast<size_t>(part.finish)].push_back(std::move(placed));
}

bool ModelBuilder::Empty() const {
  for (const auto& parts : parts_) {
    if (!parts.empty()) {
      return false;
    }
  }
  return true;
}

Model ModelBuilder::Build() const {
  Model model;
  for (int finish = 0; finish < kFinishCount; ++finish) {
    if (!parts_[finish].empty()) {
      // The parts stay in the builder, so more can be added and Build called again for a separate
      // model.
      model.meshes[finish] = std::make_shared<const engine::Mesh>(engine::Merge(parts_[finish]));
    }
  }
  return model;
}

std::vector<engine::MeshRenderer*> AddModelRenderers(
    engine::Node& node, const Model& model,
    const std::vector<engine::Handle<engine::Node>>& bones) {
  std::vector<engine::MeshRenderer*> renderers;
  for (int finish = 0; finish < kFinishCount; ++finish) {
    if (model.meshes[finish] == nullptr) {
      continue;
    }
    auto& renderer = node.AddComponent<engine::MeshRenderer>(
        model.meshes[finish], FinishMaterial(static_cast<Finish>(finish)));
    // Each renderer takes the whole list, since the meshes' bone numbers index into it.
    renderer.bones = bones;
    renderers.push_back(&renderer);
  }
  return renderers;
}

// The key alone identifies a model: once it is stored, build is ignored, so different models need
// different keys. If build throws, nothing is stored and the next call tries again.
std::shared_ptr<const Model> CachedModel(const std::string& key,
                                         const std::function<Model()>& build) {
  // Models are few (the weapons, the soldiers' looks) and live for the whole run.
  static std::map<std::string, std::shared_ptr<const Model>> cache;
  auto found = cache.find(key);
  if (found == cache.end()) {
    found = cache.emplace(key, std::make_shared<const Model>(build())).first;
  }
  return found->second;
}

}  // namespace content
