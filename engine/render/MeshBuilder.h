#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/TriangleMesh.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural shapes, centred on the origin unless said otherwise, with outward normals and
// uvs. Sizes are metres; round shapes run along the Y axis.

// A box of the given edge lengths; every face has its own corners and uvs 0..1.
Mesh MakeBox(Vector3 size);
// A ramp in the box of `size`: full-height back face at +Z, sloping down to the front (-Z)
// bottom edge. Stands in for stairs and roofs.
Mesh MakeWedge(Vector3 size);
// sides >= 3. Smooth sides, flat caps.
Mesh MakeCylinder(float radius, float height, int sides);
// height is end to end, as for a CapsuleCollider; below 2 * radius it is a sphere. sides >= 4.
Mesh MakeCapsule(float radius, float height, int sides);
// rings >= 2 (bands from pole to pole), sectors >= 3 (slices round the Y axis).
Mesh MakeSphere(float radius, int rings, int sectors);
// A flat outline in the XY plane (either winding, may be concave, must not cross itself)
// pulled along Z from -depth/2 to +depth/2, with flat caps and flat sides.
Mesh MakeExtrusion(const std::vector<Vector2>& outline, float depth);
// A floor in the XZ plane facing up: size.x along X, size.y along Z; uvs 0..1.
Mesh MakePlane(Vector2 size);

// All meshes in one; vertex data a part lacks (uvs, colours, bones) is filled with zero uvs,
// white and bone 0.
Mesh Merge(std::initializer_list<const Mesh*> meshes);
Mesh Merge(const std::vector<Mesh>& meshes);
// Positions and normals moved by `matrix`; a mirroring matrix keeps faces facing out.
Mesh Transformed(const Mesh& mesh, const Matrix4& matrix);
// One vertex per triangle corner with the triangle's own normal, so faces read crisply.
// No uvs: give the material world-space texture mapping.
Mesh FromTriangleMesh(const TriangleMesh& triangles);

}  // namespace engine
