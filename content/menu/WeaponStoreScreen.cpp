#include "content/menu/WeaponStoreScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/models/WeaponModels.h"
#include "content/player/WeaponsFile.h"
#include "content/store/WeaponCatalogue.h"
#include "content/ui/IconSet.h"
#include "content/ui/RectViewport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/mission/Rotate.h"
#include "game/store/WeaponStore.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// The stand is a little world of its own far below the menu, seen only by its camera.
constexpr int kStandLayer = 16;
const Vector3 kStandPosition{0.0f, -200.0f, 0.0f};
// Metres every model is shown at: its length, or its height if that is the smaller.
constexpr float kModelLength = 0.9f;
constexpr float kModelHeight = 0.38f;
constexpr float kPlinthTop = -0.17f;   // metres from the stand's centre
constexpr float kTurnPerFrame = 0.5f;  // degrees
const Vector2 kTileSize{170.0f, 130.0f};

void PutOnStandLayer(engine::Node& node) {
  node.SetLayer(kStandLayer);
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    PutOnStandLayer(node.Child(i));
  }
}

// The rifles of the kit take their models in turn: the first the AK-47's, the second the M4's.
int ModelVariant(const std::vector<kit::WeaponConfig>& kitWeapons, int index) {
  int variant = 0;
  for (int i = 0; i < index; ++i) {
    variant += kitWeapons[i].weaponClass == kitWeapons[index].weaponClass ? 1 : 0;
  }
  return kitWeapons[index].weaponClass == kit::WeaponClass::Rifle ? variant : 0;
}

// The kit's model of a weapon, centred on the turntable at the stand's size.
engine::Node& AddModel(engine::World& world, engine::Node& turntable,
                       const std::vector<kit::WeaponConfig>& kitWeapons,
                       const game::Weapon& entry) {
  const kit::WeaponConfig& config = kitWeapons[entry.weaponIndex];
  const WeaponModel& weapon =
      GetWeaponModel(config.weaponClass, ModelVariant(kitWeapons, entry.weaponIndex));
  engine::Node& holder = world.CreateNode("Model " + entry.weaponName, &turntable);
  engine::Node& model = world.CreateNode("Weapon", &holder);
  AddWeaponModel(world, model, weapon, "Sight");
  const engine::Bounds bounds = weapon.model->bounds();
  const Vector3 size = bounds.max - bounds.min;
  const float scale = std::min(kModelLength / std::max({size.x, size.z, 0.01f}),
                               kModelHeight / std::max(size.y, 0.01f));
  holder.transform().SetLocalScale(Vector3(scale));
  // Standing just above the plinth.
  holder.transform().SetLocalPosition({0.0f, kPlinthTop + 0.5f * size.y * scale + 0.03f, 0.0f});
  model.transform().SetLocalPosition(-bounds.Centre());
  holder.SetActive(false);
  return holder;
}

// The stand: a plinth under a turntable, a key light and the camera drawn over the panel.
engine::Node& BuildStand(engine::World& world, engine::RectTransform& panel) {
  engine::Node& stand = world.CreateNode("Weapon Stand");
  stand.transform().SetPosition(kStandPosition);
  auto plinthLook = std::make_shared<engine::Material>();
  plinthLook->baseColour = {0.22f, 0.25f, 0.30f, 1.0f};
  plinthLook->specular = 0.4f;
  engine::Node& plinth = world.CreateNode("Plinth", &stand);
  plinth.transform().SetLocalPosition({0.0f, kPlinthTop - 0.03f, 0.0f});
  plinth.AddComponent<engine::MeshRenderer>(
      std::make_shared<const engine::Mesh>(engine::MakeCylinder(0.42f, 0.06f, 48)), plinthLook);

  engine::Node& turntable = world.CreateNode("Turntable", &stand);
  auto& turn = turntable.AddComponent<game::Rotate>();
  turn.speed = kTurnPerFrame;
  turntable.transform().SetLocalEulerAngles({0.0f, 60.0f, 0.0f});

  engine::Node& light = world.CreateNode("Key Light", &stand);
  light.transform().SetLocalRotation(engine::LookRotation(Vector3(-0.4f, -0.7f, 0.6f)));
  auto& key = light.AddComponent<engine::Light>();
  key.type = engine::LightType::Directional;
  key.intensity = 1.3f;
  key.shadows = engine::ShadowQuality::Off;

  engine::Node& eye = world.CreateNode("Stand Camera", &stand);
  const Vector3 eyeAt{0.0f, 0.22f, -1.3f};
  const Vector3 lookAt{0.0f, -0.04f, 0.0f};
  eye.transform().SetLocalPosition(eyeAt);
  eye.transform().SetLocalRotation(engine::LookRotation(lookAt - eyeAt));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.overUi = true;
  camera.cullingMask = 1u << kStandLayer;
  camera.fieldOfView = 40.0f;
  camera.nearClip = 0.05f;
  camera.farClip = 10.0f;
  auto& follow = eye.AddComponent<RectViewport>();
  follow.camera = camera;
  follow.rect = panel;
  return stand;
}

// One tile of the shelf, as the store copies it for each weapon.
engine::Prefab TileTemplate() {
  return engine::Prefab("WeaponTile", [](engine::Node& root) {
    engine::World& world = root.world();
    Widgets ui(world);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kTileSize;
    root.AddComponent<engine::GridLayoutGroup>().cellSize = kTileSize;
    const TileParts tile = ui.Tile(rect, "Tile", "", "weapon_rifle");
    auto& item = root.AddComponent<game::WeaponItem>();
    item.img_Weapon = tile.picture;
    item.btn_weapon = tile.button;
    item.txt_Name = tile.label;
    item.selected = tile.selected.node();
    item.locked = tile.locked.node();
  });
}

// Name, the four bars, the price and the buy / equip button, on the right.
void BuildDetails(Widgets& ui, engine::RectTransform& area, game::WeaponStore& store) {
  auto& panel = ui.Panel(area, "pnl_Details", Place::TopRight({-8, -8}, {470, 370}));
  auto& column = ui.Column(panel, "Rows", Place::Fill(ui.Padding()));
  store.txt_WeaponName = ui.Label(column, "txt_WeaponName", "", Place::Sized({0, 46}),
                                  TextRole::Heading, engine::Alignment::MiddleLeft);
  const struct {
    const char* name;
    const char* label;
    engine::Handle<engine::Image> game::WeaponStore::*bar;
  } kBars[] = {
      {"img_WeaponDamage", "Damage", &game::WeaponStore::img_WeaponDamage},
      {"img_WeaponClip", "Clip", &game::WeaponStore::img_WeaponClip},
      {"img_WeaponRange", "Range", &game::WeaponStore::img_WeaponRange},
      {"img_WeaponAccuracy", "Accuracy", &game::WeaponStore::img_WeaponAccuracy},
  };
  for (const auto& row : kBars) {
    auto& line = ui.Row(column, std::string(row.label) + "Row", Place::Sized({0, 32}));
    ui.Label(line, std::string("txt_") + row.label, row.label, Place::Sized({130, 32}),
             TextRole::Caption);
    store.*row.bar = ui.Bar(line, row.name, 0.0f, Place::Sized({280, 18})).fill;
  }
  auto& price = ui.Row(column, "pnl_price", Place::Sized({0, 56}));
  store.pnl_price = price.node();
  store.img_WeaponPriceIcon = ui.Icon(price, "img_WeaponPriceIcon", "cash", Place::Sized({44, 44}));
  store.txt_WeaponPrice = ui.Label(price, "txt_WeaponPrice", "", Place::Sized({200, 52}),
                                   TextRole::Counter, engine::Alignment::MiddleLeft);
  const TextButtonParts select =
      ui.TextButton(panel, "btn_SelectWeapon", "BUY", Place::BottomLeft({20, 18}, {205, 68}));
  store.btn_SelectWeapon = select.button;
  store.txt_SelectBtn = select.label;
  // Next sits in the panel's lower right corner, though it is the area's own button.
  const TextButtonParts next =
      ui.TextButton(area, "btn_Next", "Next", Place::TopRight({-28, -292}, {205, 68}));
  store.btn_Next = next.button;
}

// The weapons of the catalogue, or none (said once) when the catalogue disagrees with the kit.
std::vector<game::Weapon> LoadCatalogue(std::vector<kit::WeaponConfig>& kitWeapons) {
  auto loaded = LoadWeaponsFile(DefaultWeaponsFile());
  auto catalogue = loaded ? LoadDefaultWeaponCatalogue()
                          : engine::Result<std::vector<game::Weapon>>::Failure(loaded.Error());
  if (!catalogue) {
    engine::Log::Error("weapon store: {}", catalogue.Error());
    return {};
  }
  kitWeapons = loaded.Value();
  return catalogue.Value();
}

}  // namespace

void BuildWeaponStoreScreen(const MenuScreenContext& context) {
  engine::World& world = context.world;
  Widgets& ui = context.ui;
  engine::RectTransform& area = ScreenFrame(context);
  std::vector<kit::WeaponConfig> kitWeapons;
  std::vector<game::Weapon> weapons = LoadCatalogue(kitWeapons);
  if (weapons.empty()) {
    ui.Label(area, "txt_NoStore", "The weapon store could not be opened.",
             Place::Centre({0, 0}, {800, 60}), TextRole::Heading, engine::Alignment::MiddleCenter);
    return;
  }

  auto& standPanel = ui.Panel(area, "pnl_Stand", Place::TopLeft({8, -8}, {700, 370}));
  engine::Node& stand = BuildStand(world, standPanel);
  engine::Node& turntable = *stand.FindChild("Turntable");
  auto& store = context.screen.AddComponent<game::WeaponStore>();
  for (game::Weapon& weapon : weapons) {
    const kit::WeaponConfig& config = kitWeapons[weapon.weaponIndex];
    weapon.weaponIcon = IconSet::Shared().Get(WeaponIcon(config.weaponClass));
    weapon.weaponObj = AddModel(world, turntable, kitWeapons, weapon);
  }
  PutOnStandLayer(stand);
  store.weapons = std::move(weapons);
  store.itemWeapon = TileTemplate();
  store.spr_Cash = IconSet::Shared().Get("cash");
  store.spr_Gold = IconSet::Shared().Get("gold");
  BuildDetails(ui, area, store);

  const ScrollListParts shelf =
      ui.ScrollRow(area, "pnl_WeaponShowCase", Place::Bottom(178, {8, 8, 0, 8}));
  store.pnl_WeaponShowCase = shelf.content.node();

  // The pad starts on BUY / EQUIP, or on Next beside it while the weapon on view is equipped.
  context.navigation.first = store.btn_SelectWeapon;
  // The stand is there only while the screen is; the popups hide it too, so that it never
  // draws over them.
  stand.SetActive(false);
  const engine::Handle<engine::Node> standHandle(stand);
  context.uiScreen.OnShow.AddListener(context.screen,
                                      [standHandle] { standHandle->SetActive(true); });
  context.uiScreen.OnHide.AddListener(context.screen,
                                      [standHandle] { standHandle->SetActive(false); });
}

}  // namespace content
