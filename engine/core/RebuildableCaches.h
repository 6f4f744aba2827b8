#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Caches of the whole program that can be let go and made again when next needed (decoded
// sounds no source plays, pictures kept only to be uploaded again): when the system is short
// of memory (World::ReportLowMemory) each one's drop runs and says how many bytes it freed.
// Registered once, for the program's life; main thread only.
using CacheDrop = std::function<size_t()>;
void RegisterRebuildableCache(std::string name, CacheDrop drop);

// Runs every registered drop, in the order registered; the bytes freed in all.
size_t DropRebuildableCaches();

}  // namespace engine
