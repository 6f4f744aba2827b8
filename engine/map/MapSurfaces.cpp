#include "engine/map/MapSurfaces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapMaterials.h"
#include "engine/map/OcclusionTracer.h"
#include "engine/render/Bounds.h"
#include "engine/render/LinearColour.h"

namespace engine {
namespace {

constexpr std::array<char, 4> kFileMagic{'S', 'K', 'S', 'F'};
constexpr uint32_t kFileVersion = 1;
// Larger counts come only from a damaged file.
constexpr uint32_t kMaxGroups = 4096;
constexpr uint32_t kMaxVertices = 1u << 24;
constexpr uint32_t kMaxNameLength = 4096;

// Points on another solid's surface or within this of it count as covered by it.
constexpr float kCoverSlack = 1e-3f;  // metres
// Solids lower than this (paint on the floor) lie over what they stand on: they neither cover it
// nor shade it.
constexpr float kOverlayHeight = 0.05f;  // metres
// What a covered point's openness reads: it is not drawn, but it is the corner of pieces that
// are, and the bake fills it in from their open corners.
constexpr float kCovered = -1.0f;

bool IsOverlay(const MapSolid& solid) {
  return solid.size.y < kOverlayHeight;
}

// --- What covers what ---------------------------------------------------------------------

// A point in the solid's own frame: base centre at the origin, unturned.
Vector3 ToSolid(const MapSolid& solid, Vector3 point) {
  const double yawRadians = static_cast<double>(solid.yaw) * std::numbers::pi / 180.0;
  const auto sine = static_cast<float>(std::sin(yawRadians));
  const auto cosine = static_cast<float>(std::cos(yawRadians));
  const Vector3 offset = point - solid.position;
  return {offset.x * cosine - offset.z * sine, offset.y, offset.x * sine + offset.z * cosine};
}

// Whether the point lies inside the solid or on its top or bottom, where nothing sees it. On its
// sides a point is still in the open: crates side by side leave their facing sides in view.
bool Covers(const MapSolid& solid, Vector3 point) {
  const Vector3 local = ToSolid(solid, point);
  const Vector3 half = solid.size * 0.5f;
  if (local.y < -kCoverSlack || local.y > solid.size.y + kCoverSlack) {
    return false;
  }
  switch (solid.shape) {
    case SolidShape::Cylinder: {
      const float x = local.x / half.x, z = local.z / half.z;
      const float rim = 1.0f - kCoverSlack / std::min(half.x, half.z);
      return x * x + z * z < rim * rim;
    }
    case SolidShape::Ramp:
      if (local.y > (local.z + half.z) / solid.size.z * solid.size.y + kCoverSlack) {
        return false;
      }
      break;
    case SolidShape::Box:
      break;
  }
  return std::abs(local.x) < half.x - kCoverSlack && std::abs(local.z) < half.z - kCoverSlack;
}

// How far the point lies outside the solid, metres (0 inside); ramps and cylinders are taken
// for the box round them, which is near enough for deciding where to cut faces finer.
float DistanceTo(const MapSolid& solid, Vector3 point) {
  const Vector3 local = ToSolid(solid, point);
  const Vector3 half = solid.size * 0.5f;
  const Vector3 outside =
      glm::max(Vector3(std::abs(local.x) - half.x, std::abs(local.y - half.y) - half.y,
                       std::abs(local.z) - half.z),
               Vector3(0.0f));
  return glm::length(outside);
}

// --- The large-scale tint -----------------------------------------------------------------

uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du ^ static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Smooth value noise over world space, in [0, 1], one lattice cell per `cell` metres: unlike a
// texture it never repeats.
float WorldNoise(Vector3 point, float cell, uint32_t seed) {
  const Vector3 p = point / cell;
  const Vector3 base = glm::floor(p);
  Vector3 f = p - base;
  f = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(base.x), y = static_cast<int>(base.y),
            z = static_cast<int>(base.z);
  auto at = [&](int dx, int dy, int dz) {
    return static_cast<float>(Hash3(x + dx, y + dy, z + dz, seed) >> 8) / 16777216.0f;
  };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), f.x), x10 = lerp(at(0, 1, 0), at(1, 1, 0), f.x);
  const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), f.x), x11 = lerp(at(0, 1, 1), at(1, 1, 1), f.x);
  return lerp(lerp(x00, x10, f.y), lerp(x01, x11, f.y), f.z);
}

// Linear multipliers: darker stretches and patches of the look's patch tint.
Vector3 LargeScaleTint(const MaterialLook& look, Vector3 point) {
  if (look.variation <= 0.0f) {
    return Vector3(1.0f);
  }
  const float broad = 0.6f * WorldNoise(point, 9.0f, 11u) + 0.4f * WorldNoise(point, 23.0f, 12u);
  float patch = WorldNoise(point, 14.0f, 13u) * 0.7f + WorldNoise(point, 5.0f, 14u) * 0.3f;
  patch = std::clamp((patch - 0.5f) / 0.25f, 0.0f, 1.0f);
  patch = patch * patch * (3.0f - 2.0f * patch);
  const Vector3 patched = glm::mix(Vector3(1.0f), look.patchTint, patch);
  return patched * (1.0f - look.variation * broad);
}

// --- Cutting faces ------------------------------------------------------------------------

// What each vertex of the bake is worked out from.
class Shading {
 public:
  Shading(const MapData& map, const SurfaceBakeSettings& settings, const TriangleMesh& occluders)
      : map_(map),
        settings_(settings),
        tracer_(occluders, {.rays = settings.rays, .reach = settings.reach}) {
    for (const MapSolid& solid : map.solids) {
      const TriangleMesh mesh = BuildSolidMesh(solid);
      Bounds bounds;
      for (const Vector3& corner : mesh.vertices) {
        bounds.Encapsulate(corner);
      }
      bounds.min -= Vector3(kCoverSlack);
      bounds.max += Vector3(kCoverSlack);
      solidBounds_.push_back(bounds);
    }
  }

  const SurfaceBakeSettings& settings() const { return settings_; }

  // Openness at a point of solid `self`'s surface; kCovered where another solid covers it.
  float Openness(size_t self, Vector3 point, Vector3 normal) const {
    for (size_t other = 0; other < map_.solids.size(); ++other) {
      if (other != self && !IsOverlay(map_.solids[other]) && solidBounds_[other].Contains(point) &&
          Covers(map_.solids[other], point)) {
        return kCovered;
      }
    }
    return tracer_.Openness(point, normal);
  }

  // Whether another solid comes within half the reach of a ball round a piece of a face.
  bool NearOthers(size_t self, Vector3 centre, float radius) const {
    const float near = settings_.reach * 0.5f + radius;
    for (size_t other = 0; other < map_.solids.size(); ++other) {
      if (other != self && !IsOverlay(map_.solids[other]) &&
          DistanceTo(map_.solids[other], centre) < near) {
        return true;
      }
    }
    return false;
  }

  // The vertex colour: sky seen times the tint, as sRGB. The openness is squared: rays reach
  // only so far, so a corner reads lighter than it looks, and contact lines want to read dark.
  Vector4 Colour(float openness, const Vector3& tint) const {
    const float shade = 1.0f - settings_.strength * (1.0f - openness * openness);
    const Vector3 linear = tint * shade;
    return {ToSrgb(linear.x), ToSrgb(linear.y), ToSrgb(linear.z), 1.0f};
  }

 private:
  const MapData& map_;
  const SurfaceBakeSettings& settings_;
  OcclusionTracer tracer_;
  std::vector<Bounds> solidBounds_;
};

// One flat face of a solid, cut over a lattice of points into rectangles, each halved across
// or along as the light across it asks; pieces are triangulated with every lattice point that
// lies on their edges, so that a large piece beside small ones leaves no crack where they meet.
class QuadFace {
 public:
  QuadFace(Vector3 a, Vector3 b, Vector3 c, Vector3 d, size_t solid, const MaterialLook& look,
           const Shading& shading, Mesh& into)
      : a_(a), ab_(b - a), ad_(d - a), solid_(solid), look_(look), shading_(shading), mesh_(into) {
    normal_ = glm::normalize(glm::cross(b - a, c - a));
    const SurfaceBakeSettings& settings = shading.settings();
    const float lengthU = glm::length(ab_), lengthV = glm::length(ad_);
    columns_ = std::max(1, static_cast<int>(std::ceil(lengthU / settings.maxCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(lengthV / settings.maxCell)));
    const float root = std::max(lengthU / columns_, lengthV / rows_);
    while (levels_ < 10 && root / static_cast<float>(1 << levels_) > settings.minCell * 1.01f) {
      ++levels_;
    }
    unitU_ = lengthU / static_cast<float>(columns_ << levels_);
    unitV_ = lengthV / static_cast<float>(rows_ << levels_);
  }

  void Bake() {
    const int step = 1 << levels_;
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        Refine({column * step, row * step, step, step});
      }
    }
    for (const Piece& piece : pieces_) {
      Emit(piece);
    }
  }

 private:
  struct Piece {
    int i, j, width, height;  // lattice units
  };

  static uint64_t Key(int i, int j) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j);
  }

  Vector3 Point(int i, int j) const {
    const float s = static_cast<float>(i) / static_cast<float>(columns_ << levels_);
    const float t = static_cast<float>(j) / static_cast<float>(rows_ << levels_);
    return a_ + ab_ * s + ad_ * t;
  }

  float Sample(int i, int j) {
    const uint64_t key = Key(i, j);
    if (const auto found = openness_.find(key); found != openness_.end()) {
      return found->second;
    }
    return openness_[key] = shading_.Openness(solid_, Point(i, j), normal_);
  }

  // Halves a piece across where the light does not change evenly along its width (where the sky
  // seen bends: a corner's shade), or where another solid covers part of its width (down to the
  // smallest pieces, to draw the contact line closely); likewise along its height; and a large
  // piece both ways where another solid comes near enough to shade part of it.
  void Refine(const Piece& piece) {
    const int i = piece.i, j = piece.j, w = piece.width, h = piece.height;
    const int hw = w / 2, hh = h / 2;
    // Corners, the middles of the sides and the centre.
    const float c00 = Sample(i, j), c10 = Sample(i + w, j), c11 = Sample(i + w, j + h),
                c01 = Sample(i, j + h);
    const float top = Sample(i + hw, j), bottom = Sample(i + hw, j + h);
    const float left = Sample(i, j + hh), right = Sample(i + w, j + hh);
    const float centre = Sample(i + hw, j + hh);
    const float all[9] = {c00, c10, c11, c01, top, bottom, left, right, centre};
    if (std::count(all, all + 9, kCovered) == 9) {
      return;  // inside another solid: not drawn
    }
    const SurfaceBakeSettings& settings = shading_.settings();
    const bool canSplitU = w > 1 && unitU_ * static_cast<float>(hw) >= settings.minCell * 0.99f;
    const bool canSplitV = h > 1 && unitV_ * static_cast<float>(hh) >= settings.minCell * 0.99f;
    auto cover = [](float value) { return value == kCovered; };
    bool splitU = canSplitU && (cover(c00) != cover(c10) || cover(c01) != cover(c11) ||
                                cover(left) != cover(right) || cover(top) != cover(c00) ||
                                cover(bottom) != cover(c01));
    bool splitV = canSplitV && (cover(c00) != cover(c01) || cover(c10) != cover(c11) ||
                                cover(top) != cover(bottom) || cover(left) != cover(c00) ||
                                cover(right) != cover(c10));
    const bool anyCovered = std::any_of(all, all + 9, cover);
    if (!splitU && !splitV && !anyCovered) {
      const float sizeU = unitU_ * static_cast<float>(w), sizeV = unitV_ * static_cast<float>(h);
      if (std::max(sizeU, sizeV) > settings.nearCell &&
          shading_.NearOthers(solid_, Point(i + hw, j + hh),
                              0.5f * std::sqrt(sizeU * sizeU + sizeV * sizeV))) {
        splitU = canSplitU && sizeU > settings.nearCell;
        splitV = canSplitV && sizeV > settings.nearCell;
      }
      if (!splitU && !splitV) {
        // Bends along the width show in the middles of the top and bottom, along the height in
        // those of the sides.
        const float bendU =
            std::max(std::abs(top - (c00 + c10) * 0.5f), std::abs(bottom - (c01 + c11) * 0.5f));
        const float bendV =
            std::max(std::abs(left - (c00 + c01) * 0.5f), std::abs(right - (c10 + c11) * 0.5f));
        const float bendMiddle = std::abs(centre - (c00 + c10 + c11 + c01) * 0.25f);
        splitU = canSplitU && (bendU > settings.refine || bendMiddle > settings.refine);
        splitV = canSplitV && (bendV > settings.refine || bendMiddle > settings.refine);
      }
    }
    if (splitU || splitV) {
      const int pw = splitU ? hw : w, ph = splitV ? hh : h;
      for (int dj = 0; dj < h; dj += ph) {
        for (int di = 0; di < w; di += pw) {
          Refine({i + di, j + dj, pw, ph});
        }
      }
      return;
    }
    Keep(piece);
  }

  // A piece to draw. Its covered corners show a shade a little darker than its darkest open
  // corner, continuing the darkening toward the contact.
  void Keep(const Piece& piece) {
    pieces_.push_back(piece);
    const int corners[4][2] = {{piece.i, piece.j},
                               {piece.i + piece.width, piece.j},
                               {piece.i + piece.width, piece.j + piece.height},
                               {piece.i, piece.j + piece.height}};
    float darkest = 2.0f;
    for (const auto& [ci, cj] : corners) {
      corners_.emplace(Key(ci, cj));
      if (const float open = Sample(ci, cj); open != kCovered) {
        darkest = std::min(darkest, open);
      }
    }
    if (darkest > 1.0f) {
      darkest = std::max(0.0f, Sample(piece.i + piece.width / 2, piece.j + piece.height / 2));
    }
    for (const auto& [ci, cj] : corners) {
      if (Sample(ci, cj) == kCovered) {
        auto [slot, added] = fills_.emplace(Key(ci, cj), darkest * 0.8f);
        if (!added) {
          slot->second = std::min(slot->second, darkest * 0.8f);
        }
      }
    }
  }

  // The openness a vertex shows: its own, or the fill of a covered one.
  float Shown(int i, int j) {
    const float open = Sample(i, j);
    if (open != kCovered) {
      return open;
    }
    const auto found = fills_.find(Key(i, j));
    return found != fills_.end() ? found->second : 0.0f;
  }

  uint32_t Vertex(int i, int j) {
    const uint64_t key = Key(i, j);
    if (const auto found = vertices_.find(key); found != vertices_.end()) {
      return found->second;
    }
    const Vector3 point = Point(i, j);
    const auto index = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(point);
    mesh_.normals.push_back(normal_);
    mesh_.colours.push_back(shading_.Colour(Shown(i, j), LargeScaleTint(look_, point)));
    vertices_.emplace(key, index);
    return index;
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  void Emit(const Piece& piece) {
    // The outline, clockwise like the face, side by side, each side from its corner on with the
    // points that finer neighbours put on it.
    const int corners[4][2] = {{piece.i, piece.j},
                               {piece.i + piece.width, piece.j},
                               {piece.i + piece.width, piece.j + piece.height},
                               {piece.i, piece.j + piece.height}};
    std::array<std::vector<uint32_t>, 4> sides;
    for (int side = 0; side < 4; ++side) {
      const int* from = corners[side];
      const int* to = corners[(side + 1) % 4];
      const int length = std::max(std::abs(to[0] - from[0]), std::abs(to[1] - from[1]));
      const int di = (to[0] - from[0]) / length, dj = (to[1] - from[1]) / length;
      sides[side].push_back(Vertex(from[0], from[1]));
      for (int k = 1; k < length; ++k) {
        if (corners_.contains(Key(from[0] + di * k, from[1] + dj * k))) {
          sides[side].push_back(Vertex(from[0] + di * k, from[1] + dj * k));
        }
      }
    }
    auto extra = [&](int side) { return sides[side % 4].size() > 1; };
    auto outline = [&](int from) {
      std::vector<uint32_t> points;
      for (int side = from; side < from + 4; ++side) {
        points.insert(points.end(), sides[side % 4].begin(), sides[side % 4].end());
      }
      return points;
    };
    // Two triangles when no neighbour put a point on the outline.
    if (!extra(0) && !extra(1) && !extra(2) && !extra(3)) {
      const std::vector<uint32_t> points = outline(0);
      Triangle(points[0], points[1], points[2]);
      Triangle(points[0], points[2], points[3]);
      return;
    }
    // Else a fan from the middle, whose triangles stay stout: a fan from a corner would lay
    // slivers across the piece, and software GL shades a sliver's every 4 x 4 block along its
    // length. A piece one lattice step across has no middle: a strip between its long sides,
    // which carry all the points.
    if (piece.width < 2 || piece.height < 2) {
      const int first = piece.width < 2 ? 1 : 0;
      Zip(corners, first, sides[first], sides[first + 2]);
      return;
    }
    const uint32_t centre = Vertex(piece.i + piece.width / 2, piece.j + piece.height / 2);
    const std::vector<uint32_t> points = outline(0);
    for (size_t k = 0; k < points.size(); ++k) {
      Triangle(centre, points[k], points[(k + 1) % points.size()]);
    }
  }

  // Triangles between side `first` (from its corner on) and the side opposite it, walked the
  // same way, whichever next point lies nearer its own start going first.
  void Zip(const int (&corners)[4][2], int first, const std::vector<uint32_t>& near,
           const std::vector<uint32_t>& opposite) {
    std::vector<uint32_t> far(opposite.begin(), opposite.end());
    far.push_back(Vertex(corners[(first + 3) % 4][0], corners[(first + 3) % 4][1]));
    std::reverse(far.begin(), far.end());  // from the corner across from `first`'s start
    std::vector<uint32_t> nearChain(near.begin(), near.end());
    nearChain.push_back(Vertex(corners[(first + 1) % 4][0], corners[(first + 1) % 4][1]));
    auto along = [&](uint32_t vertex) {
      return glm::dot(mesh_.positions[vertex] - mesh_.positions[nearChain[0]],
                      mesh_.positions[nearChain.back()] - mesh_.positions[nearChain[0]]);
    };
    size_t a = 0, b = 0;
    while (a + 1 < nearChain.size() || b + 1 < far.size()) {
      if (b + 1 == far.size() ||
          (a + 1 < nearChain.size() && along(nearChain[a + 1]) <= along(far[b + 1]))) {
        Triangle(nearChain[a], nearChain[a + 1], far[b]);
        ++a;
      } else {
        Triangle(nearChain[a], far[b + 1], far[b]);
        ++b;
      }
    }
  }

  Vector3 a_, ab_, ad_, normal_{0.0f};
  size_t solid_;
  const MaterialLook& look_;
  const Shading& shading_;
  Mesh& mesh_;
  int columns_ = 1, rows_ = 1, levels_ = 0;
  float unitU_ = 1.0f, unitV_ = 1.0f;  // metres per lattice step
  std::unordered_map<uint64_t, float> openness_;
  std::unordered_map<uint64_t, uint32_t> vertices_;
  std::unordered_set<uint64_t> corners_;       // of every drawn piece
  std::unordered_map<uint64_t, float> fills_;  // covered corners' shown openness
  std::vector<Piece> pieces_;
};

// A triangular face (a ramp's side, a cylinder's cap), cut evenly: they are few and small.
void BakeTriangle(Vector3 a, Vector3 b, Vector3 c, size_t solid, const MaterialLook& look,
                  const Shading& shading, Mesh& mesh) {
  const Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
  const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
  const int cuts =
      std::clamp(static_cast<int>(std::ceil(longest / shading.settings().nearCell)), 1, 16);
  // Vertex (i, j): a + (b - a) i / cuts + (c - a) j / cuts, i + j <= cuts.
  const auto slots = static_cast<size_t>((cuts + 1) * (cuts + 1));
  std::vector<uint32_t> index(slots, 0);
  std::vector<float> open(slots, kCovered);
  std::vector<Vector3> points(slots);
  float darkest = 1.0f;
  for (int j = 0; j <= cuts; ++j) {
    for (int i = 0; i + j <= cuts; ++i) {
      const size_t slot = static_cast<size_t>(j * (cuts + 1) + i);
      points[slot] =
          a + (b - a) * (static_cast<float>(i) / cuts) + (c - a) * (static_cast<float>(j) / cuts);
      open[slot] = shading.Openness(solid, points[slot], normal);
      if (open[slot] != kCovered) {
        darkest = std::min(darkest, open[slot]);
      }
    }
  }
  for (int j = 0; j <= cuts; ++j) {
    for (int i = 0; i + j <= cuts; ++i) {
      const size_t slot = static_cast<size_t>(j * (cuts + 1) + i);
      index[slot] = static_cast<uint32_t>(mesh.positions.size());
      mesh.positions.push_back(points[slot]);
      mesh.normals.push_back(normal);
      const float shown = open[slot] != kCovered ? open[slot] : darkest * 0.8f;
      mesh.colours.push_back(shading.Colour(shown, LargeScaleTint(look, points[slot])));
    }
  }
  auto at = [&](int i, int j) { return static_cast<size_t>(j * (cuts + 1) + i); };
  auto add = [&](size_t p, size_t q, size_t r) {
    if (open[p] != kCovered || open[q] != kCovered || open[r] != kCovered) {
      mesh.indices.insert(mesh.indices.end(), {index[p], index[q], index[r]});
    }
  };
  for (int j = 0; j < cuts; ++j) {
    for (int i = 0; i + j < cuts; ++i) {
      add(at(i, j), at(i + 1, j), at(i, j + 1));
      if (i + j + 1 < cuts) {
        add(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
  }
}

void BakeSolid(const MapSolid& solid, size_t index, const MaterialLook& look,
               const Shading& shading, Mesh& mesh) {
  const TriangleMesh faces = BuildSolidMesh(solid);
  const std::vector<uint32_t>& ids = faces.indices;
  for (size_t t = 0; t + 2 < ids.size();) {
    const Vector3 a = faces.vertices[ids[t]], b = faces.vertices[ids[t + 1]],
                  c = faces.vertices[ids[t + 2]];
    // Two triangles a b c and a c d, as the solid meshes lay out their quads.
    if (t + 5 < ids.size() && ids[t + 3] == ids[t] && ids[t + 4] == ids[t + 2]) {
      QuadFace(a, b, c, faces.vertices[ids[t + 5]], index, look, shading, mesh).Bake();
      t += 6;
    } else {
      BakeTriangle(a, b, c, index, look, shading, mesh);
      t += 3;
    }
  }
}

// --- Stamp and file -----------------------------------------------------------------------

class Fnv {
 public:
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
      hash_ = (hash_ ^ p[i]) * 0x100000001B3ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(&value, sizeof(T));
  }
  void Add(const std::string& text) {
    Add(text.size());
    Add(text.data(), text.size());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

template <typename T>
void Write(std::ofstream& out, const T& value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
void WriteAll(std::ofstream& out, const std::vector<T>& values) {
  out.write(reinterpret_cast<const char*>(values.data()),
            static_cast<std::streamsize>(values.size() * sizeof(T)));
}

template <typename T>
bool Read(std::ifstream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

template <typename T>
bool ReadAll(std::ifstream& in, std::vector<T>& values, size_t count) {
  values.resize(count);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(values.data()),
                                   static_cast<std::streamsize>(count * sizeof(T))));
}

Result<MapSurfaces> ReadSurfaces(std::ifstream& in) {
  using Failure = Result<MapSurfaces>;
  std::array<char, 4> magic{};
  uint32_t version = 0, groups = 0;
  MapSurfaces surfaces;
  if (!Read(in, magic) || magic != kFileMagic || !Read(in, version) || version != kFileVersion) {
    return Failure::Failure("not a baked surfaces file of this version");
  }
  if (!Read(in, surfaces.stamp) || !Read(in, groups) || groups > kMaxGroups) {
    return Failure::Failure("damaged header");
  }
  for (uint32_t g = 0; g < groups; ++g) {
    MapSurfaceGroup group;
    uint32_t nameLength = 0, vertices = 0, indices = 0;
    uint8_t floor = 0;
    if (!Read(in, nameLength) || nameLength > kMaxNameLength) {
      return Failure::Failure("damaged group");
    }
    group.material.resize(nameLength);
    if (!in.read(group.material.data(), nameLength) || !Read(in, floor) || !Read(in, vertices) ||
        !Read(in, indices) || vertices > kMaxVertices || indices > 3 * kMaxVertices) {
      return Failure::Failure("damaged group");
    }
    std::vector<std::array<uint8_t, 4>> colours;
    Mesh& mesh = group.mesh;
    if (!ReadAll(in, mesh.positions, vertices) || !ReadAll(in, mesh.normals, vertices) ||
        !ReadAll(in, colours, vertices) || !ReadAll(in, mesh.indices, indices)) {
      return Failure::Failure("cut short");
    }
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(),
                    [vertices](uint32_t index) { return index >= vertices; })) {
      return Failure::Failure("a triangle names a vertex it does not have");
    }
    for (const auto& colour : colours) {
      mesh.colours.push_back(Vector4(colour[0], colour[1], colour[2], colour[3]) / 255.0f);
    }
    group.floor = floor != 0;
    mesh.RecalculateBounds();
    surfaces.groups.push_back(std::move(group));
  }
  return surfaces;
}

}  // namespace

uint64_t SurfaceStamp(const MapData& map, const SurfaceBakeSettings& settings) {
  Fnv fnv;
  fnv.Add(kFileVersion);
  fnv.Add(settings);
  for (const MapMaterial& material : map.materials) {
    fnv.Add(material.name);
    fnv.Add(material.texture);
  }
  for (const MapSolid& solid : map.solids) {
    fnv.Add(solid.shape);
    fnv.Add(solid.position);
    fnv.Add(solid.size);
    fnv.Add(solid.yaw);
    fnv.Add(solid.material);
  }
  return fnv.value();
}

MapSurfaces BakeMapSurfaces(const MapData& map, const SurfaceBakeSettings& settings) {
  // Every solid shades the others, drawn-only ones too, but for paint on the floor; water does
  // not.
  TriangleMesh occluders;
  for (const MapSolid& solid : map.solids) {
    if (!IsOverlay(solid)) {
      occluders.Append(BuildSolidMesh(solid));
    }
  }
  const Shading shading(map, settings, occluders);
  std::map<std::string, TextureKind> kinds;
  for (const MapMaterial& material : map.materials) {
    kinds[material.name] = material.texture;
  }

  // Grouped as the view draws them, in the order of the map's materials.
  std::map<std::pair<std::string, bool>, Mesh> groups;
  const std::optional<float> floorTop = FloorTop(map);
  for (size_t index = 0; index < map.solids.size(); ++index) {
    const MapSolid& solid = map.solids[index];
    const auto kind = kinds.find(solid.material);
    const MaterialLook& look = LookOf(kind != kinds.end() ? kind->second : TextureKind::Plain);
    BakeSolid(solid, index, look, shading, groups[{solid.material, IsFloor(solid, floorTop)}]);
  }
  MapSurfaces surfaces;
  surfaces.stamp = SurfaceStamp(map, settings);
  for (const MapMaterial& material : map.materials) {
    for (bool floor : {false, true}) {
      auto found = groups.find({material.name, floor});
      if (found != groups.end() && !found->second.indices.empty()) {
        found->second.RecalculateBounds();
        surfaces.groups.push_back({material.name, floor, std::move(found->second)});
      }
    }
  }
  return surfaces;
}

Result<bool> SaveMapSurfaces(const MapSurfaces& surfaces, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    Write(out, kFileMagic);
    Write(out, kFileVersion);
    Write(out, surfaces.stamp);
    Write(out, static_cast<uint32_t>(surfaces.groups.size()));
    for (const MapSurfaceGroup& group : surfaces.groups) {
      const Mesh& mesh = group.mesh;
      Write(out, static_cast<uint32_t>(group.material.size()));
      out.write(group.material.data(), static_cast<std::streamsize>(group.material.size()));
      Write(out, static_cast<uint8_t>(group.floor ? 1 : 0));
      Write(out, static_cast<uint32_t>(mesh.positions.size()));
      Write(out, static_cast<uint32_t>(mesh.indices.size()));
      WriteAll(out, mesh.positions);
      WriteAll(out, mesh.normals);
      std::vector<std::array<uint8_t, 4>> colours;
      for (const Vector4& colour : mesh.colours) {
        std::array<uint8_t, 4> bytes{};
        for (int channel = 0; channel < 4; ++channel) {
          bytes[channel] =
              static_cast<uint8_t>(std::lround(std::clamp(colour[channel], 0.0f, 1.0f) * 255.0f));
        }
        colours.push_back(bytes);
      }
      WriteAll(out, colours);
      WriteAll(out, mesh.indices);
    }
  }
  if (!out) {
    Log::Error("{}: cannot write the baked surfaces", path.string());
    return Result<bool>::Failure("cannot write " + path.string());
  }
  return true;
}

Result<MapSurfaces> LoadMapSurfaces(const std::filesystem::path& path, const MapData& map) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("{}: no baked surfaces; the map is drawn without its ambient occlusion",
                 path.string());
    return Result<MapSurfaces>::Failure("cannot open " + path.string());
  }
  Result<MapSurfaces> surfaces = ReadSurfaces(in);
  if (!surfaces) {
    Log::Warning("{}: {}; the map is drawn without its ambient occlusion", path.string(),
                 surfaces.Error());
    return surfaces;
  }
  if (surfaces.Value().stamp != SurfaceStamp(map)) {
    Log::Warning(
        "{}: baked from another version of the map; the map is drawn without its "
        "ambient occlusion until the next build",
        path.string());
    return Result<MapSurfaces>::Failure("stale bake");
  }
  return surfaces;
}

}  // namespace engine
