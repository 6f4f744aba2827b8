#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapLoader.h"

// Every refused input logs a line; millions of them would drown the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

// Any bytes must give a map or an error, never a crash, a hang or a leak; a map that loads must
// also build its geometry and its water surfaces.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::Result<engine::MapData> map = engine::ParseMap(text, "fuzz.json");
  if (map) {
    (void)engine::BuildCollisionGeometry(map.Value());
    for (const engine::MapWater& water : map.Value().water) {
      (void)engine::BuildWaterSurface(water);
    }
  }
  return 0;
}
