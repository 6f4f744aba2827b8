#pragma once

// Inside engine/nav only. Recast and Detour hand out objects made by their own allocators;
// these owners give each back to the matching free function.

#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

template <auto kFree>
struct FreeWith {
  template <typename T>
  void operator()(T* object) const {
    kFree(object);
  }
};

using DetourMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<&dtFreeNavMesh>>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<&dtFreeNavMeshQuery>>;
using DetourCrowdPtr = std::unique_ptr<dtCrowd, FreeWith<&dtFreeCrowd>>;

}  // namespace engine
