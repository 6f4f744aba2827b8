#include "content/range/RangeHud.h"

#include <string_view>

#include <fmt/format.h>

#include "content/range/RangeScore.h"
#include "content/ui/IconSet.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"
#include "kit/weapons/WeaponBehavior.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

// Crosshair, canvas units: lines 10 long, their middles this far out, opening with each degree
// of spread; a thrown weapon shows a small closed cross.
constexpr float kCrosshairRestGap = 9.0f;
constexpr float kCrosshairGapPerDegree = 10.0f;
constexpr float kThrownGap = 4.0f;
constexpr Vector2 kAcross{10.0f, 2.0f};
constexpr Vector2 kUpright{2.0f, 10.0f};
// Hit marker: four ticks on the diagonals, larger while fresh.
constexpr float kHitMarkOffset = 11.0f;
constexpr float kFreshMarkerScale = 1.25f;

constexpr Vector4 kCrosshairColour{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Vector4 kBodyHitColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector4 kHeadHitColour{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Vector4 kKillColour{1.0f, 0.3f, 0.22f, 1.0f};

constexpr std::string_view kHelpLines[] = {
    "WASD MOVE  SHIFT SPRINT  SPACE JUMP  C CROUCH  Z PRONE  Q/E LEAN  F USE",
    "MOUSE LOOK  LMB FIRE  RMB AIM  R RELOAD  V MELEE  G GRENADE  1-7 WEAPONS",
    "PAD: STICKS  RT FIRE  LT AIM  A JUMP  B CROUCH  X RELOAD  R3 MELEE  Y NEXT  LB GRENADE",
};

// 1 fresh, fading to 0 at `seconds`.
float Freshness(double age, float seconds) {
  return age < seconds ? 1.0f - static_cast<float>(age / seconds) : 0.0f;
}

std::string_view WeaponIcon(kit::WeaponClass weaponClass) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      return "weapon_pistol";
    case kit::WeaponClass::Shotgun:
      return "weapon_shotgun";
    case kit::WeaponClass::Smg:
      return "weapon_smg";
    case kit::WeaponClass::Sniper:
      return "weapon_sniper";
    case kit::WeaponClass::Grenade:
      return "grenade";
    case kit::WeaponClass::Rifle:
      break;
  }
  return "weapon_rifle";
}

}  // namespace

RangeHud& RangeHud::Build(engine::World& world, RangeScore& score,
                          engine::Handle<kit::PlayerWeapons> weapons,
                          engine::Handle<kit::ScopeOverlay> scope) {
  engine::World::BuildScope buildScope(world);
  engine::Node& canvas = world.CreateNode("HudCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  canvas.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& hud = canvas.AddComponent<RangeHud>();
  hud.score = score;
  hud.weapons = std::move(weapons);
  hud.scope = std::move(scope);
  Widgets ui(world);

  hud.obj_Crosshair = ui.Block(canvas, "Crosshair", Vector4(0.0f), Place::Centre({0, 0}, {1, 1}))
                          .GetComponent<engine::RectTransform>();
  for (size_t line = 0; line < hud.crosshairLines_.size(); ++line) {
    hud.crosshairLines_[line] = ui.Block(*hud.obj_Crosshair, "Line", kCrosshairColour,
                                         Place::Centre({0, 0}, line < 2 ? kAcross : kUpright))
                                    .GetComponent<engine::RectTransform>();
  }
  ui.Block(*hud.obj_Crosshair, "Dot", kCrosshairColour, Place::Centre({0, 0}, {3, 3}));

  hud.obj_HitMarker = ui.Block(canvas, "HitMarker", Vector4(0.0f), Place::Centre({0, 0}, {1, 1}))
                          .GetComponent<engine::RectTransform>();
  const Vector2 corners[] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
  for (size_t mark = 0; mark < hud.hitMarks_.size(); ++mark) {
    engine::Image& tick = ui.Block(*hud.obj_HitMarker, "Mark", kBodyHitColour,
                                   Place::Centre(corners[mark] * kHitMarkOffset, {12, 3}));
    tick.node().transform().SetLocalEulerAngles({0.0f, 0.0f, mark < 2 ? 45.0f : -45.0f});
    hud.hitMarks_[mark] = tick;
  }
  hud.obj_HitMarker->node().SetActive(false);
  hud.txt_CallOut = ui.Label(canvas, "txt_CallOut", "", Place::Centre({0, -56}, {640, 40}),
                             TextRole::Heading, engine::Alignment::MiddleCenter);

  // Upper left the weapon, along the top the tally: the on-screen controls hold the lower
  // corners and the upper right.
  const CounterParts weapon =
      ui.Counter(canvas, "Weapon", "weapon_pistol", "", Place::TopLeft({16, -16}, {330, 48}));
  hud.img_Weapon = weapon.icon;
  hud.txt_Weapon = weapon.value;
  // Wide enough for three-figure tallies.
  auto& tally = ui.Row(canvas, "Tally", Place::At({0.5f, 1.0f}, {20, -16}, {610, 48}));
  hud.txt_Hits = ui.Counter(tally, "Hits", "crosshair", "", Place::Sized({170, 48})).value;
  hud.txt_HeadHits = ui.Counter(tally, "HeadHits", "star", "", Place::Sized({250, 48})).value;
  hud.txt_Kills = ui.Counter(tally, "Kills", "skull", "", Place::Sized({170, 48})).value;

  auto& help = ui.Panel(canvas, "pnl_Help", Place::TopLeft({16, -80}, {940, 100}));
  help.GetComponent<engine::Image>()->color = ui.style().colours.hud;
  auto& lines = ui.Column(help, "Lines", Place::Fill({14, 14, 10, 10}));
  lines.GetComponent<engine::VerticalLayoutGroup>()->spacing = 2.0f;
  for (std::string_view line : kHelpLines) {
    ui.Label(lines, "Line", std::string(line), Place::Sized({0, 24}), TextRole::Caption).color =
        ui.style().colours.text;
  }
  hud.pnl_Help = help.node().AddComponent<engine::CanvasGroup>();
  return hud;
}

void RangeHud::LateUpdate() {
  ShowCrosshair();
  ShowHitFeedback();
  ShowWeapon();
  ShowTally();
  ShowHelp();
}

void RangeHud::ShowCrosshair() {
  engine::RectTransform* crosshair = obj_Crosshair.Get();
  if (crosshair == nullptr) {
    return;
  }
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  // The sights are the aim while aiming, and the scope's reticle while its picture is up,
  // also as it fades out after the aim is let go.
  const bool aiming =
      weapon != nullptr && !weapon->IsThrown() && weapons->player && weapons->player->zoomed;
  const bool sights =
      aiming || (weapon != nullptr && !weapon->IsThrown() && scope && scope->isShown());
  crosshair->node().SetActive(!sights);
  const float gap = weapon == nullptr || weapon->IsThrown()
                        ? kThrownGap
                        : kCrosshairRestGap + kCrosshairGapPerDegree * weapon->CurrentSpread();
  const Vector2 places[] = {{-gap, 0.0f}, {gap, 0.0f}, {0.0f, gap}, {0.0f, -gap}};
  for (size_t line = 0; line < crosshairLines_.size(); ++line) {
    if (engine::RectTransform* shown = crosshairLines_[line].Get()) {
      shown->anchoredPosition = places[line];
    }
  }
}

void RangeHud::ShowHitFeedback() {
  engine::RectTransform* marker = obj_HitMarker.Get();
  engine::Text* callOut = txt_CallOut.Get();
  if (!score || marker == nullptr || callOut == nullptr) {
    return;
  }
  const bool head = score->lastHitWasHead();
  const float killed = Freshness(score->SecondsSinceKill(), kHitMarkerSeconds * 2.0f);

  // The marker: red on a kill, gold on a head, shrinking as it fades.
  const float fresh = Freshness(score->SecondsSinceHit(), kHitMarkerSeconds);
  marker->node().SetActive(fresh > 0.0f);
  if (fresh > 0.0f) {
    Vector4 colour = killed > 0.0f ? kKillColour : head ? kHeadHitColour : kBodyHitColour;
    colour.w = fresh;
    for (const engine::Handle<engine::Image>& mark : hitMarks_) {
      if (engine::Image* shown = mark.Get()) {
        shown->color = colour;
      }
    }
    const float size = fresh > 0.5f ? kFreshMarkerScale : 1.0f;
    marker->node().transform().SetLocalScale({size, size, 1.0f});
  }

  // The call-out under the crosshair.
  const float killCallOut = Freshness(score->SecondsSinceKill(), kCallOutSeconds);
  const float headCallOut = Freshness(score->SecondsSinceHit(), kCallOutSeconds);
  if (killCallOut > 0.0f) {
    callOut->text = head ? "HEADSHOT KILL" : "KILL";
    callOut->color = kKillColour;
    callOut->color.w = killCallOut;
  } else if (head && headCallOut > 0.0f) {
    callOut->text = "HEAD";
    callOut->color = kHeadHitColour;
    callOut->color.w = headCallOut;
  } else {
    callOut->text.clear();
  }
}

void RangeHud::ShowWeapon() {
  engine::Text* line = txt_Weapon.Get();
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  if (line == nullptr || weapon == nullptr) {
    return;
  }
  if (weapon->IsThrown()) {
    line->text = fmt::format("{}  x{}", weapon->weaponName(), weapon->bulletsLeft);
  } else if (weapon->reloading) {
    line->text = fmt::format("{}  RELOADING", weapon->weaponName());
  } else {
    line->text =
        fmt::format("{}  {} / {}", weapon->weaponName(), weapon->bulletsLeft, weapon->ammo);
  }
  if (engine::Image* icon = img_Weapon.Get()) {
    icon->sprite = IconSet::Shared().Get(WeaponIcon(weapon->config.weaponClass));
  }
}

void RangeHud::ShowTally() {
  if (!score || !txt_Hits || !txt_HeadHits || !txt_Kills) {
    return;
  }
  const float headShare = score->hits > 0 ? 100.0f * static_cast<float>(score->headHits) /
                                                static_cast<float>(score->hits)
                                          : 0.0f;
  txt_Hits->text = fmt::format("HITS {}", score->hits);
  txt_HeadHits->text = fmt::format("HEAD {} ({:.0f}%)", score->headHits, headShare);
  txt_Kills->text = fmt::format("KILLS {}", score->kills);
}

void RangeHud::ShowHelp() {
  engine::CanvasGroup* help = pnl_Help.Get();
  if (help == nullptr) {
    return;
  }
  const double shown = world().clock().timeSinceLevelLoad();
  help->node().SetActive(shown <= kHelpSeconds);
  // Fully there, then fading over the last fifth of its time.
  const float left = Freshness(shown, kHelpSeconds);
  help->alpha = left > 0.2f ? 1.0f : left / 0.2f;
}

}  // namespace content
