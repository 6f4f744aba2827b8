#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/models/Finish.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class Node;
}  // namespace engine

namespace content {

// How a part's faces are shaded.
enum class Shading {
  AsBuilt,  // the shape's own normals
  Flat,     // every face its own normal: machined, faceted
  Smooth,   // faces that meet at less than kSmoothCreaseDegrees blend: rounded
};
inline constexpr float kSmoothCreaseDegrees = 50.0f;

// Where one part goes in a model and what it looks like. The shape is scaled, then turned,
// then moved to position (metres, model space).
struct Part {
  Finish finish = Finish::Matte;
  engine::Vector3 colour{1.0f};  // sRGB [0, 1]
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation = engine::kQuaternionIdentity;
  engine::Vector3 scale{1.0f};
  Shading shading = Shading::AsBuilt;
  int bone = -1;  // the bone that carries the part in a skinned model (its space); -1 for none
};

// A built model: one mesh per finish it uses (null for the others), so it is drawn in as
// many calls as it has finishes.
struct Model {
  std::array<engine::SharedMesh, kFinishCount> meshes;

  size_t TriangleCount() const;
  engine::Bounds bounds() const;  // in model space (bone space for a skinned model's parts)
};

// Puts a model together from shapes (engine/render's MeshBuilder, centred on their origin):
// each part is placed, shaded and painted, given uvs for its finish's grain in model space,
// and merged with the others of its finish.
class ModelBuilder {
 public:
  void Add(const engine::Mesh& shape, const Part& part);
  // The part and its mirror image across the model's X = 0 plane: a left and a right.
  void AddMirrored(const engine::Mesh& shape, const Part& part);
  // A built model's parts as they are (finishes and colours), moved by placement and, if one
  // is given, carried by bone.
  void Add(const Model& other, const engine::Matrix4& placement, int bone = -1);

  bool Empty() const;
  Model Build() const;

 private:
  void AddPlaced(engine::Mesh placed, const Part& part);

  std::array<std::vector<engine::Mesh>, kFinishCount> parts_;
};

// Draws a model at a node: one MeshRenderer per finish it uses, with that finish's material.
// A skinned model's renderers ride `bones` (in the order of its parts' bone numbers).
std::vector<engine::MeshRenderer*> AddModelRenderers(
    engine::Node& node, const Model& model,
    const std::vector<engine::Handle<engine::Node>>& bones = {});

// Models shared by all their copies: built the first time their key is asked for and kept
// for the run, so spawning one more soldier or weapon builds nothing.
std::shared_ptr<const Model> CachedModel(const std::string& key,
                                         const std::function<Model()>& build);

}  // namespace content
