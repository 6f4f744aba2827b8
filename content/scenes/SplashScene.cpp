/*
 * Builds the opening screen along with the objects that outlive it. The camera with the audio
 * listener comes first, then the game-state object and the ad integration, each made only if the
 * run has none. The title card is drawn last, and its loading bar is handed to InitialScene.
 */
#include "content/scenes/SplashScene.h"

#include "content/ads/AdIntegrationNode.h"
#include "content/scenes/GameStateObject.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/InitialScene.h"
#include "game/services/IntegrationManager.h"

namespace content {
namespace {

// The game's name over a dusk horizon, and the bar of the main menu's load beneath.
engine::Image& AddSplashCard(engine::World& world) {
  engine::Node& canvas = world.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  Widgets ui(world);
  const UiStyle& style = ui.style();
  ui.Block(canvas, "img_Sky", {0.10f, 0.13f, 0.19f, 1.0f}, Place::Fill());
  ui.Block(canvas, "img_Ground", {0.07f, 0.08f, 0.10f, 1.0f}, Place::Fill({0, 0, 470, 0}));
  ui.Block(canvas, "img_Horizon", style.colours.primary, Place::Fill({0, 0, 468, 250}));
  ui.Icon(canvas, "img_Emblem", "crosshair", Place::Centre({0, 150}, {110, 110}));
  ui.Label(canvas, "txt_GameName", "SKIRMISH", Place::Centre({0, 40}, {900, 110}), TextRole::Title,
           engine::Alignment::MiddleCenter)
      .fontSize = 96.0f;
  ui.Label(canvas, "txt_Tagline", "Hold the line. Take the map.",
           Place::Centre({0, -30}, {900, 40}), TextRole::Caption, engine::Alignment::MiddleCenter);
  const BarParts bar = ui.Bar(canvas, "img_Filler", 0.0f, Place::Bottom(14, {340, 340, 0, 90}));
  // Takes the same style colour as the horizon, so the two change together.
  bar.fill.color = style.colours.primary;
  // Only the fill is returned, since that is the part InitialScene needs.
  return bar.fill;
}

}  // namespace

void BuildSplashScene(engine::World& world) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::AudioListener>();

  // Returns early when a GameConfiguration exists, so loading the splash again adds no second one.
  AddGameStateObject(world);
  // A splash loaded again keeps the integration it made the first time.
  if (game::IntegrationManager::Instance() == nullptr) {
    BuildAdIntegrationNode(world);
  }
  engine::Image& filler = AddSplashCard(world);
  // The card must be built before this, because img_Filler is set from its bar.
  world.CreateNode("InitialScene").AddComponent<game::InitialScene>().img_Filler = filler;
}

}  // namespace content
