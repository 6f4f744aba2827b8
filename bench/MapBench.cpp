// Parsing a map file at the size limit: one made of many small objects (props), and a
// document of nothing but empty objects, which the loader refuses only once it has read all
// of them. The time per byte should not grow with the file: compare the sizes.
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/map/MapLoader.h"

namespace {

// A valid map of `bytes` or a little less, nearly all of it props.
std::string MapOfProps(size_t bytes) {
  std::string text = R"({"name": "Crowd", "size": [100, 100],
  "sky": {"topColour": [0.2, 0.4, 0.8], "horizonColour": [0.7, 0.8, 0.9],
          "groundColour": [0.3, 0.3, 0.3]},
  "ambient": {"skyColour": [0.5, 0.5, 0.6], "groundColour": [0.3, 0.3, 0.2], "intensity": 0.5},
  "sun": {"colour": [1, 1, 0.9], "intensity": 1.5, "pitch": 45, "yaw": 30},
  "materials": [], "solids": [], "props": [)";
  const std::string prop = R"({"kind": "crate", "position": [1, 0, 2], "yaw": 90}, )";
  while (text.size() + prop.size() + 64 < bytes) {
    text += prop;
  }
  text += R"({"kind": "crate", "position": [1, 0, 2]}]})";
  return text;
}

// "[{}, {}, ...]" of `bytes` or a little less.
std::string EmptyObjects(size_t bytes) {
  std::string text = "[";
  while (text.size() + 8 < bytes) {
    text += "{}, ";
  }
  return text + "{}]";
}

void Parse(benchmark::State& state, const std::string& text, bool valid) {
  const auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  for (auto _ : state) {
    const engine::Result<engine::MapData> map = engine::ParseMap(text, "bench.json");
    if (map.Ok() != valid) {
      state.SkipWithError(map.Ok() ? "the map loaded" : map.Error().c_str());
      break;
    }
    benchmark::DoNotOptimize(map);
  }
  engine::Log::SetSink(previous);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseMapOfProps(benchmark::State& state) {
  Parse(state, MapOfProps(static_cast<size_t>(state.range(0))), true);
}
BENCHMARK(BM_ParseMapOfProps)
    ->Arg(engine::kMaxMapFileBytes / 16)
    ->Arg(engine::kMaxMapFileBytes)
    ->Unit(benchmark::kMillisecond);

void BM_ParseEmptyObjects(benchmark::State& state) {
  Parse(state, EmptyObjects(static_cast<size_t>(state.range(0))), false);
}
BENCHMARK(BM_ParseEmptyObjects)
    ->Arg(engine::kMaxMapFileBytes / 16)
    ->Arg(engine::kMaxMapFileBytes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
