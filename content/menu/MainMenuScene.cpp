#include "content/menu/MainMenuScene.h"

#include <string>

#include "content/menu/MapPicture.h"
#include "content/menu/MenuFocus.h"
#include "content/menu/MenuLinks.h"
#include "content/menu/MenuScreenTable.h"
#include "content/mission/CareerFile.h"
#include "content/promo/PromotionFeedNode.h"
#include "content/scenes/GameStateObject.h"
#include "content/sounds/SoundLibrary.h"
#include "content/ui/IconSet.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPopup.h"

namespace content {
namespace {

using engine::Vector4;

// A dusk sky over a dark ground, with the horizon low, behind every screen.
void AddBackdrop(Widgets& ui, engine::Node& canvas) {
  ui.Block(canvas, "img_Sky", Vector4{0.10f, 0.13f, 0.19f, 1.0f}, Place::Fill());
  ui.Block(canvas, "img_Glow", Vector4{0.55f, 0.33f, 0.16f, 0.16f}, Place::Fill({0, 0, 360, 220}));
  ui.Block(canvas, "img_Ground", Vector4{0.07f, 0.08f, 0.10f, 1.0f}, Place::Fill({0, 0, 500, 0}));
  ui.Block(canvas, "img_Horizon", Vector4{0.95f, 0.62f, 0.15f, 0.6f},
           Place::Fill({0, 0, 498, 220}));
}

engine::Node& AddScreen(Widgets& ui, engine::Node& root, game::UIManager& manager,
                        const MenuScreenRow& row) {
  engine::World& world = root.world();
  engine::Node& node = world.CreateNode(std::string(game::ScreenTypeName(row.type)), &root);
  node.AddComponent<engine::RectTransform>().StretchToParent();
  // What a screen shows keeps clear of the notch; the sky behind it fills the screen.
  node.AddComponent<engine::SafeArea>();
  // The main menu starts shown; every other screen hidden and taking no touches.
  const bool shown = row.type == game::UIScreenType::MainMenu;
  auto& group = node.AddComponent<engine::CanvasGroup>();
  group.alpha = shown ? 1.0f : 0.0f;
  group.blocksRaycasts = shown;
  auto& screen = node.AddComponent<game::UIScreen>();
  screen.screenID = row.type;
  screen.visibility = shown;
  // Keys and the pad work the screen while it has the focus (MenuFocus).
  auto& navigation = node.AddComponent<PadNavigation>();
  navigation.SetEnabled(shown);
  row.build({world, node, screen, manager, ui, navigation, row.title});
  // Drawn over the content, and last in the keys' order, so the highlight starts on a choice.
  if (engine::Button* back = screen.backButton.Get()) {
    back->node().SetAsLastSibling();
  }
  return node;
}

PadNavigation& AddPopup(Widgets& ui, engine::Node& root, game::UIManager& manager) {
  engine::Image& fader = ui.Dimmer(root, "Fader");
  fader.node().SetActive(false);
  manager.fader = fader.node();
  const PopupParts parts = ui.Popup(root, "Popup", Place::Centre({0, 0}, {640, 340}));
  // Solid, so the screen behind does not show through its text.
  if (auto* skin = parts.rect.node().GetComponent<engine::Image>()) {
    skin->color.w = 1.0f;
  }
  // Hidden until raised: scale and opacity 0.
  parts.rect.node().transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  parts.canvasGroup.alpha = 0.0f;
  parts.rect.node().AddComponent<game::UIPopup>();
  parts.rect.node().AddComponent<engine::SafeArea>();
  auto& navigation = parts.rect.node().AddComponent<PadNavigation>();
  navigation.first = parts.button1;
  navigation.SetEnabled(false);
  return navigation;
}

}  // namespace

std::vector<engine::SceneLoadStep> MainMenuLoadSteps() {
  std::vector<engine::SceneLoadStep> steps = {{1.0f, [] { IconSet::Shared(); }},
                                              {0.5f, [] { TheMenuLinks(); }}};
  for (const Environment& environment : TheCareer().environments) {
    steps.push_back({2.0f, [map = environment.map] { MapPicture(map); }});
  }
  return steps;
}

void BuildMainMenuScene(engine::World& world) {
  engine::World::BuildScope scope(world);
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::AudioListener>();
  // The menu music; the settings screen plays it, or not, as the player's "music" says.
  auto& music = camera.AddComponent<engine::AudioSource>();
  music.clip = Sound("music_menu");
  music.loop = true;
  AddGameStateObject(world);
  // Started at the splash; a run that begins in the menu starts it here.
  AddPromotionFeed(world);

  engine::Node& canvas = world.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  Widgets ui(world);
  AddBackdrop(ui, canvas);

  engine::Node& root = world.CreateNode("UI Root", &canvas);
  root.AddComponent<engine::RectTransform>().StretchToParent();
  auto& manager = root.AddComponent<game::UIManager>();
  for (const MenuScreenRow& row : MenuScreenRows()) {
    AddScreen(ui, root, manager, row);
  }
  auto& focus = root.AddComponent<MenuFocus>();
  focus.manager = manager;
  focus.popupNavigation = AddPopup(ui, root, manager);
}

}  // namespace content
