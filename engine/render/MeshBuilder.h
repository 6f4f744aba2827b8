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

// A box whose twelve edges are cut off at 45 degrees, `bevel` metres in from the faces (at most
// half the shortest side): 26 flat faces, so its edges catch the light as machined or moulded
// ones do. A bevel of 0 gives MakeBox's shape.
Mesh MakeBevelledBox(Vector3 size, float bevel);
// A hollow cylinder along Y (a barrel, a ring): outer and inner walls smooth, flat rings at
// both ends. sides >= 3, 0 <= innerRadius < outerRadius.
Mesh MakeTube(float outerRadius, float innerRadius, float height, int sides);
// A surface of revolution about Y. `profile` holds (radius, height) points from one end to the
// other, radius >= 0; an end on the axis closes there, any other end gets a flat cap. Each
// band between two profile points is flat along the profile and smooth around it (so a sharp
// turn of the profile stays a crisp edge). sides >= 3.
Mesh MakeLathe(const std::vector<Vector2>& profile, int sides);
// A flat outline (in its own XY plane, either winding, as for MakeExtrusion) swept along a path
// of at least two points, kept square to the path and mitred at its bends so its width holds;
// capped at both ends. The outline's X axis starts along `outlineX` (made square to the path's
// first step) and is carried along without twisting. Normals are smooth along the path and
// flat across the outline's edges.
Mesh MakeSweep(const std::vector<Vector2>& outline, const std::vector<Vector3>& path,
               Vector3 outlineX = kVectorRight);

// All meshes in one; vertex data a part lacks (uvs, colours, bones) is filled with zero uvs,
// white and bone 0.
Mesh Merge(std::initializer_list<const Mesh*> meshes);
Mesh Merge(const std::vector<Mesh>& meshes);
// Positions and normals moved by `matrix`; a mirroring matrix keeps faces facing out.
Mesh Transformed(const Mesh& mesh, const Matrix4& matrix);
// One vertex per triangle corner with the triangle's own normal, so faces read crisply.
// No uvs: give the material world-space texture mapping.
Mesh FromTriangleMesh(const TriangleMesh& triangles);

// The same surface with each corner's normal the mean (by area) of the faces that meet at its
// position within creaseDegrees of its own face, so curved parts shade smoothly while edges
// sharper than the crease stay crisp. 0 gives every face its own normal (flat shading).
// Corners that end up alike share a vertex again.
Mesh WithNormals(const Mesh& mesh, float creaseDegrees);

}  // namespace engine
