#include "engine/map/MapNavigation.h"

#include <utility>

#include "engine/map/MapGeometry.h"

namespace engine {
namespace {

// The exclusion reaches below the water's floor: Recast rounds floor heights to whole cells.
constexpr float kBelowFloor = 1.0f;  // metres

}  // namespace

NavMeshBakeSettings MapBakeSettings(const MapData& map) {
  NavMeshBakeSettings settings;
  for (const MapWater& water : map.water) {
    NavMeshExclusion deep;
    for (const Vector3& corner : BuildWaterSurface(water).vertices) {
      deep.footprint.push_back({corner.x, corner.z});
    }
    deep.bottom = water.position.y - kBelowFloor;
    deep.top = water.SurfaceHeight() - kMaxWadeDepth;
    settings.exclusions.push_back(std::move(deep));
  }
  return settings;
}

}  // namespace engine
