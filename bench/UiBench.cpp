#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"

namespace {

// A menu of 100 rows, each a sliced button image, its label and an icon: 300 widgets, laid out
// by a vertical group. Returns the last row's label.
engine::Text& BuildMenuOf300Widgets(engine::World& world) {
  engine::Renderer::Of(world).SetScreenSize(1920, 1080);
  engine::Text* counter = nullptr;
  const engine::World::BuildScope scope(world);
  engine::Node& canvasNode = world.CreateNode("Canvas");
  canvasNode.AddComponent<engine::Canvas>();
  engine::Node& list = world.CreateNode("List", &canvasNode);
  auto& listRect = list.AddComponent<engine::RectTransform>();
  listRect.StretchToParent();
  auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
  column.controlChildBreadth = true;
  column.spacing = 2.0f;
  for (int row = 0; row < 100; ++row) {
    engine::Node& button = world.CreateNode("Button", &list);
    button.AddComponent<engine::RectTransform>().sizeDelta = {0.0f, 40.0f};
    auto& image = button.AddComponent<engine::Image>();
    image.type = engine::Image::Type::Sliced;
    button.AddComponent<engine::Button>();
    engine::Node& label = world.CreateNode("Label", &button);
    label.AddComponent<engine::RectTransform>().StretchToParent({60.0f, 10.0f, 4.0f, 4.0f});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Menu entry " + std::to_string(row);
    text.fontSize = 24.0f;
    counter = &text;
    engine::Node& icon = world.CreateNode("Icon", &button);
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect.Place({0.0f, 0.5f}, {8.0f, 0.0f}, {32.0f, 32.0f});
    icon.AddComponent<engine::Image>().preserveAspect = true;
  }
  return *counter;
}

// The menu with one button's label changing every frame, as a counter would.
void BM_MenuOf300Widgets(benchmark::State& state) {
  engine::World world;
  engine::Text& counter = BuildMenuOf300Widgets(world);
  engine::UiSystem& ui = engine::UiSystem::Of(world);
  ui.Run();
  int frame = 0;
  for (auto _ : state) {
    counter.text = "Kills " + std::to_string(++frame % 50);
    ui.Run();
    benchmark::DoNotOptimize(ui.drawList().quadCount());
  }
  state.counters["quads"] = static_cast<double>(ui.drawList().quadCount());
  state.counters["batches"] = static_cast<double>(ui.drawList().batches().size());
}
BENCHMARK(BM_MenuOf300Widgets)->Unit(benchmark::kMicrosecond);

// The first frame of the menu after the atlas gave its pixels back: every glyph and the white
// block drawn are painted again. Reports the bytes given back and the cells painted again.
void BM_MenuFrameAfterLowMemory(benchmark::State& state) {
  engine::World world;
  BuildMenuOf300Widgets(world);
  engine::UiSystem& ui = engine::UiSystem::Of(world);
  engine::UiAtlas& atlas = engine::UiAtlas::Shared();
  ui.Run();
  size_t freed = 0;
  size_t repainted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    freed = atlas.DropPixels();
    const size_t dropped = atlas.unpaintedCellCount();
    state.ResumeTiming();
    ui.Run();
    repainted = dropped - atlas.unpaintedCellCount();
  }
  state.counters["freed_KiB"] = static_cast<double>(freed) / 1024.0;
  state.counters["cells_repainted"] = static_cast<double>(repainted);
  state.counters["cells_left"] = static_cast<double>(atlas.unpaintedCellCount());
}
BENCHMARK(BM_MenuFrameAfterLowMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
