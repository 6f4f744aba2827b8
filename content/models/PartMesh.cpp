/*
 * Placed, single-coloured shapes are merged one after another into one growing mesh, and a limb is
 * just a capsule turned and centred to span two points. UpperHalf works on its own, copying the
 * triangles of a mesh that lie above y = 0 into a new one.
 */
#include "content/models/PartMesh.h"

#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Mesh;
using engine::Vector3;

void PartMesh::Add(const Mesh& shape, Vector3 position, Vector3 colour, engine::Quaternion rotation,
                   Vector3 scale) {
  const engine::Matrix4 placement = glm::translate(engine::Matrix4(1.0f), position) *
                                    glm::mat4_cast(rotation) *
                                    glm::scale(engine::Matrix4(1.0f), scale);
  Mesh placed = engine::Transformed(shape, placement);
  placed.SetColour(engine::Vector4(colour, 1.0f));
  // The merged mesh replaces mesh_, so each call copies everything added before it.
  mesh_ = engine::Merge({&mesh_, &placed});
}

void PartMesh::AddLimb(Vector3 from, Vector3 to, float radius, Vector3 colour) {
  constexpr int kSides = 8;
  const Vector3 along = to - from;
  // The extra radius at each end makes a 0.30 m limb of radius 0.05 m a 0.40 m capsule. The two
  // points must differ, or there is no direction to turn it to.
  Add(engine::MakeCapsule(radius, glm::length(along) + 2.0f * radius, kSides), (from + to) * 0.5f,
      colour, engine::FromToRotation(engine::kVectorUp, along));
}

Mesh UpperHalf(const Mesh& mesh) {
  constexpr float kSlack = 1e-4f;  // metres: keeps the equator's own vertices
  constexpr uint32_t kDropped = std::numeric_limits<uint32_t>::max();
  Mesh half;
  std::vector<uint32_t> remap(mesh.positions.size(), kDropped);
  const auto keep = [&](uint32_t index) {
    // A vertex is copied the first time a kept triangle uses it and its new index reused
    // afterwards, so shared vertices stay shared and unused ones are left out.
    if (remap[index] == kDropped) {
      remap[index] = static_cast<uint32_t>(half.positions.size());
      half.positions.push_back(mesh.positions[index]);
      half.normals.push_back(mesh.normals[index]);
      if (!mesh.uvs.empty()) {
        half.uvs.push_back(mesh.uvs[index]);
      }
      if (!mesh.colours.empty()) {
        half.colours.push_back(mesh.colours[index]);
      }
    }
    return remap[index];
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Triangles are dropped whole, not cut: one with corners at y = 0.1, 0 and -0.05 goes. The rim
    // is only even if the mesh has a ring of vertices at y = 0.
    if (mesh.positions[a].y < -kSlack || mesh.positions[b].y < -kSlack ||
        mesh.positions[c].y < -kSlack) {
      continue;
    }
    // A braced list is evaluated left to right, so the corners keep their winding and new vertices
    // are numbered in that order.
    half.indices.insert(half.indices.end(), {keep(a), keep(b), keep(c)});
  }
  half.RecalculateBounds();
  return half;
}

}  // namespace content
