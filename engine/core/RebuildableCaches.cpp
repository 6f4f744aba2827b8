/*
 * Keeps one program-wide list of named drop callbacks and runs them in turn to free memory,
 * logging those that freed something.
 */
#include "engine/core/RebuildableCaches.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Cache {
  std::string name;
  CacheDrop drop;
};

std::vector<Cache>& Caches() {
  static std::vector<Cache> caches;
  return caches;
}

}  // namespace

void RegisterRebuildableCache(std::string name, CacheDrop drop) {
  Caches().push_back({std::move(name), std::move(drop)});
}

size_t DropRebuildableCaches() {
  size_t freed = 0;
  // A drop must not register another cache, as growing the list would invalidate this loop.
  for (const Cache& cache : Caches()) {
    const size_t bytes = cache.drop();
    if (bytes > 0) {
      // Rounds up, so a single freed byte shows as 1 KiB, not 0.
      Log::Info("memory is short: let go of {} KiB of {}", (bytes + 1023) / 1024, cache.name);
    }
    freed += bytes;
  }
  return freed;
}

}  // namespace engine
