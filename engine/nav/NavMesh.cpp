#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <limits>

#include <DetourStatus.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/internal/NavMeshImpl.h"

namespace engine {
namespace {

// A* nodes of the mesh's own queries: enough for a path across a large map in one search.
constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxPathCorners = 512;
// Metres: the half-size of SamplePosition's first search box.
constexpr float kFirstSampleReach = 1.0f;
constexpr uint32_t kNoIsland = std::numeric_limits<uint32_t>::max();

Vector3 ToVector(const float* xyz) {
  return {xyz[0], xyz[1], xyz[2]};
}

// Collects the point nearest to a query point over the polygons Detour finds in a box. Detour
// matches polygons by loose, quantised bounds, so each candidate point is checked against the
// box itself.
class NearestPointSearch : public dtPolyQuery {
 public:
  NearestPointSearch(const dtNavMeshQuery& query, Vector3 point, Vector3 halfExtents)
      : query_(query), point_(point), halfExtents_(halfExtents) {}

  void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs,
               int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &point_.x, closest, nullptr))) {
        continue;
      }
      const Vector3 candidate = ToVector(closest);
      const Vector3 offset = candidate - point_;
      if (glm::any(glm::greaterThan(glm::abs(offset), halfExtents_))) {
        continue;
      }
      const float distanceSquared = glm::dot(offset, offset);
      if (distanceSquared < bestDistanceSquared_) {
        bestDistanceSquared_ = distanceSquared;
        best_ = NavMeshPoint{refs[i], candidate};
      }
    }
  }

  const std::optional<NavMeshPoint>& best() const { return best_; }

 private:
  const dtNavMeshQuery& query_;
  Vector3 point_;
  Vector3 halfExtents_;
  float bestDistanceSquared_ = kInfinity;
  std::optional<NavMeshPoint> best_;
};

// Floods the polygon links of the mesh's one tile: polygons share an island exactly when a walk
// leads from one to the other.
std::vector<uint32_t> FindIslands(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getTile(0);
  if (tile == nullptr || tile->header == nullptr) {
    return {};
  }
  const auto polygonCount = static_cast<size_t>(tile->header->polyCount);
  std::vector<uint32_t> islandOf(polygonCount, kNoIsland);
  std::vector<size_t> frontier;
  uint32_t island = 0;
  for (size_t start = 0; start < polygonCount; ++start) {
    if (islandOf[start] != kNoIsland) {
      continue;
    }
    islandOf[start] = island;
    frontier.push_back(start);
    while (!frontier.empty()) {
      const dtPoly& polygon = tile->polys[frontier.back()];
      frontier.pop_back();
      for (unsigned int link = polygon.firstLink; link != DT_NULL_LINK;
           link = tile->links[link].next) {
        const size_t neighbour = mesh.decodePolyIdPoly(tile->links[link].ref);
        if (neighbour < polygonCount && islandOf[neighbour] == kNoIsland) {
          islandOf[neighbour] = island;
          frontier.push_back(neighbour);
        }
      }
    }
    ++island;
  }
  return islandOf;
}

}  // namespace

std::optional<NavMeshPoint> NavMesh::Impl::Nearest(Vector3 point, Vector3 halfExtents,
                                                   const dtQueryFilter& filter) const {
  if (!query) {
    return std::nullopt;
  }
  NearestPointSearch search(*query, point, halfExtents);
  query->queryPolygons(&point.x, &halfExtents.x, &filter, &search);
  return search.best();
}

bool NavMesh::Impl::Connected(dtPolyRef from, dtPolyRef to) const {
  const size_t fromIndex = mesh->decodePolyIdPoly(from);
  const size_t toIndex = mesh->decodePolyIdPoly(to);
  return fromIndex < islandOf.size() && toIndex < islandOf.size() &&
         islandOf[fromIndex] == islandOf[toIndex];
}

NavMesh& NavMesh::Of(World& world) {
  if (NavMesh* existing = world.services().Find<NavMesh>()) {
    return *existing;
  }
  return world.services().Provide<NavMesh>(std::unique_ptr<NavMesh>(new NavMesh(world)));
}

NavMesh::NavMesh(World& world) : impl_(std::make_unique<Impl>(world)) {
  impl_->hook = world.AddPhaseHook(FramePhase::Navigation, [this] { StepAgents(); });
}

NavMesh::~NavMesh() {
  // Agents that outlive the service (it was removed before them) are left off the mesh.
  for (const Handle<NavAgent>& agent : impl_->agents) {
    if (agent) {
      agent->crowdIndex_ = -1;
      agent->hasPath_ = false;
    }
  }
  impl_->world.RemovePhaseHook(impl_->hook);
}

void NavMesh::SetData(NavMeshData data) {
  Impl& nav = *impl_;

  // Take every agent off the old mesh, then drop the mesh.
  for (const Handle<NavAgent>& agent : nav.agents) {
    if (agent) {
      agent->crowdIndex_ = -1;
      agent->hasPath_ = false;
    }
  }
  nav.crowd.Clear();
  nav.query.reset();
  nav.mesh.reset();
  nav.islandOf.clear();
  nav.data = std::move(data);
  if (nav.data.empty()) {
    return;
  }

  // Build Detour's mesh in the data's bytes, its query and the crowd.
  DetourMeshPtr mesh(dtAllocNavMesh());
  DetourQueryPtr query(dtAllocNavMeshQuery());
  if (!mesh || !query ||
      dtStatusFailed(mesh->init(nav.data.bytes_.data(), static_cast<int>(nav.data.bytes_.size()),
                                /*flags: the bytes stay ours*/ 0)) ||
      dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes)) || !nav.crowd.Init(*mesh)) {
    Log::Error("navmesh: Detour could not use the navmesh data; the world has no navmesh");
    nav.crowd.Clear();
    nav.data = NavMeshData();
    return;
  }
  nav.islandOf = FindIslands(*mesh);
  nav.mesh = std::move(mesh);
  nav.query = std::move(query);

  // Place the enabled agents on the new mesh where they stand.
  for (const Handle<NavAgent>& agent : nav.agents) {
    if (agent) {
      agent->JoinCrowd(agent->node().transform().position());
    }
  }
}

bool NavMesh::HasData() const {
  return impl_->mesh != nullptr;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 point, float maxDistance,
                                                  int areaMask) const {
  if (!HasData() || !(maxDistance >= 0.0f)) {
    return std::nullopt;
  }
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask));

  // Search a small box first and widen it: a point found no farther away than the box's
  // half-size is the nearest of all, because anything nearer lies inside the box too. Most
  // queries come from near the ground and end in the first, cheap search.
  for (float reach = std::min(kFirstSampleReach, maxDistance);;
       reach = std::min(reach * 4.0f, maxDistance)) {
    const std::optional<NavMeshPoint> nearest = impl_->Nearest(point, Vector3(reach), filter);
    if (nearest) {
      const float distance = Distance(point, nearest->position);
      if (distance <= reach) {
        return NavMeshHit{nearest->position, distance};
      }
    }
    if (reach >= maxDistance) {
      return std::nullopt;
    }
  }
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  if (!HasData()) {
    return false;
  }
  const Impl& nav = *impl_;

  // Both ends on the mesh, on one island.
  const std::optional<NavMeshPoint> start = nav.Nearest(from, kPlacementHalfExtents, nav.walkable);
  const std::optional<NavMeshPoint> end = nav.Nearest(to, kPlacementHalfExtents, nav.walkable);
  if (!start || !end || !nav.Connected(start->polygon, end->polygon)) {
    return false;
  }

  // The polygons between them; a path that stops short of the end does not count.
  std::vector<dtPolyRef> polygons(kMaxPathPolygons);
  int polygonCount = 0;
  dtStatus status =
      nav.query->findPath(start->polygon, end->polygon, &start->position.x, &end->position.x,
                          &nav.walkable, polygons.data(), &polygonCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polygonCount == 0 || polygons[polygonCount - 1] != end->polygon) {
    return false;
  }

  // The corners of the shortest line through them.
  std::vector<float> points(3 * kMaxPathCorners);
  int cornerCount = 0;
  status = nav.query->findStraightPath(&start->position.x, &end->position.x, polygons.data(),
                                       polygonCount, points.data(), nullptr, nullptr, &cornerCount,
                                       kMaxPathCorners);
  if (dtStatusFailed(status) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || cornerCount == 0) {
    return false;
  }
  for (int i = 0; i < cornerCount; ++i) {
    corners.push_back(ToVector(&points[3 * static_cast<size_t>(i)]));
  }
  return true;
}

void NavMesh::StepAgents() {
  Impl& nav = *impl_;
  const auto deltaTime = static_cast<float>(nav.world.clock().deltaTime());
  // Agents move on scaled time: a stopped clock freezes them, paths and all.
  if (deltaTime <= 0.0f || !nav.mesh) {
    return;
  }
  std::erase_if(nav.agents, [](const Handle<NavAgent>& agent) { return !agent; });

  // Hand the crowd each agent's current settings.
  for (const Handle<NavAgent>& agent : nav.agents) {
    agent->PushSettings(*this);
  }

  // Steer and move the crowd.
  nav.crowd.Update(deltaTime);

  // Carry each node along with its agent; note arrivals; turn toward the way ahead.
  for (const Handle<NavAgent>& agent : nav.agents) {
    agent->FollowCrowd(*this, deltaTime);
  }
}

}  // namespace engine
