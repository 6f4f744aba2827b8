/*
 * Builds the loading screen with an empty bar, whose fill is handed to UILoading, and starts the
 * load on request. GoToLoadingAndLoad relies on that component, so the screen must have been built
 * first.
 */
#include "content/menu/LoadingScreen.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UILoading.h"

namespace content {

void BuildLoadingScreen(const MenuScreenContext& context) {
  Widgets& ui = context.ui;
  ui.Label(context.screen, "txt_Loading", "Loading…", Place::Centre({0, 60}, {800, 70}),
           TextRole::Title, engine::Alignment::MiddleCenter);
  const BarParts bar =
      ui.Bar(context.screen, "img_Filler", 0.0f, Place::Centre({0, -10}, {640, 30}));
  ui.Label(context.screen, "txt_Tip", "Tip: head shots pay double at the end of a level.",
           Place::Centre({0, -80}, {900, 40}), TextRole::Caption, engine::Alignment::MiddleCenter);
  auto& loading = context.screen.AddComponent<game::UILoading>();
  loading.img_Filler = bar.fill;
}

void GoToLoadingAndLoad() {
  // Needs a live UIManager. The screen is switched before Init, so the bar's screen is chosen by
  // the time loading starts.
  game::UIManager::Instance()->GoToScreen(game::UIScreenType::Loading);
  if (auto* loading = engine::World::Current().FindComponent<game::UILoading>(true)) {
    loading->Init();
  }
}

}  // namespace content
