#include "content/range/RangeHud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/player/PlayerBuilder.h"
#include "content/range/RangeScore.h"
#include "content/ui/DamageVignette.h"
#include "content/ui/IconSet.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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

// Crosshair, canvas units: four white lines on dark edges around a dot, their inner ends on
// the spread's circle, never closer in than the least gap; a thrown weapon shows a small
// closed cross.
constexpr float kLineLength = 10.0f;
constexpr float kLineWidth = 2.0f;
constexpr float kEdge = 1.0f;  // the dark edge around each line and the dot
constexpr float kLeastGap = 4.0f;
constexpr float kThrownGap = 3.0f;
constexpr Vector4 kCrosshairColour{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Vector4 kCrosshairEdge{0.0f, 0.0f, 0.0f, 0.6f};
// Hit marker: a fresh one pops a little larger and settles as it fades.
constexpr Vector2 kHitMarkerSize{40.0f, 40.0f};
constexpr float kFreshMarkerPop = 0.2f;
constexpr Vector4 kBodyHitColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector4 kHeadHitColour{1.0f, 0.8f, 0.1f, 1.0f};

// 1 fresh, fading to 0 at `seconds`.
float Freshness(double age, float seconds) {
  return age < seconds ? 1.0f - static_cast<float>(age / seconds) : 0.0f;
}

// A white mark on a dark edge, `core` in size, centred in its parent.
engine::RectTransform& EdgedMark(Widgets& ui, engine::Node& parent, std::string name,
                                 Vector2 core) {
  engine::Image& edge = ui.Block(parent, std::move(name), kCrosshairEdge,
                                 Place::Centre({0, 0}, core + Vector2(2.0f * kEdge)));
  ui.Block(edge, "Core", kCrosshairColour, Place::Fill({kEdge, kEdge, kEdge, kEdge}));
  return *edge.node().GetComponent<engine::RectTransform>();
}

}  // namespace

float RangeHud::ConeRadius(float spreadDegrees, float fieldOfViewDegrees, float viewHeight) {
  const float halfView = std::tan(0.5f * fieldOfViewDegrees * engine::kDeg2Rad);
  return std::tan(spreadDegrees * engine::kDeg2Rad) / halfView * 0.5f * viewHeight;
}

RangeHud& RangeHud::Build(engine::World& world, RangeScore& score, const PlayerRig& player) {
  engine::World::BuildScope buildScope(world);
  engine::Node& canvas = world.CreateNode("HudCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  canvas.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& hud = canvas.AddComponent<RangeHud>();
  hud.score = score;
  hud.weapons = player.weapons;
  hud.scope = player.scope;
  hud.camera = player.cameraComponent;
  Widgets ui(world, Backdrop::View);

  // Under everything else.
  if (player.fps != nullptr) {
    DamageVignette::Build(ui, canvas, *player.fps);
  }

  engine::RectTransform& crosshair =
      *ui.Block(canvas, "Crosshair", Vector4(0.0f), Place::Centre({0, 0}, {1, 1}))
           .GetComponent<engine::RectTransform>();
  hud.obj_Crosshair = crosshair;
  for (size_t line = 0; line < hud.crosshairLines_.size(); ++line) {
    const Vector2 core =
        line < 2 ? Vector2(kLineLength, kLineWidth) : Vector2(kLineWidth, kLineLength);
    hud.crosshairLines_[line] = EdgedMark(ui, crosshair.node(), "Line", core);
  }
  EdgedMark(ui, crosshair.node(), "Dot", Vector2(kLineWidth));

  engine::Image& marker =
      ui.Icon(canvas, "HitMarker", "hit_marker", Place::Centre({0, 0}, kHitMarkerSize));
  marker.node().SetActive(false);
  hud.img_HitMarker = marker;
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
  return hud;
}

void RangeHud::LateUpdate() {
  ShowCrosshair();
  ShowHitFeedback();
  ShowWeapon();
  ShowTally();
}

float RangeHud::CrosshairGap() const {
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  if (weapon == nullptr || weapon->IsThrown()) {
    return kThrownGap;
  }
  const engine::Camera* view = camera.Get();
  const auto* canvas = node().GetComponent<engine::Canvas>();
  if (view == nullptr || canvas == nullptr) {
    return kLeastGap;
  }
  const float viewHeight = canvas->size().y * view->viewport.w;
  return std::max(kLeastGap, ConeRadius(weapon->CurrentSpread(), view->fieldOfView, viewHeight));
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
  // Each line's inner end on the gap's circle.
  const float middle = CrosshairGap() + 0.5f * kLineLength;
  const Vector2 places[] = {{-middle, 0.0f}, {middle, 0.0f}, {0.0f, middle}, {0.0f, -middle}};
  for (size_t line = 0; line < crosshairLines_.size(); ++line) {
    if (engine::RectTransform* shown = crosshairLines_[line].Get()) {
      shown->anchoredPosition = places[line];
    }
  }
}

void RangeHud::ShowHitFeedback() {
  engine::Image* marker = img_HitMarker.Get();
  engine::Text* callOut = txt_CallOut.Get();
  if (!score || marker == nullptr || callOut == nullptr) {
    return;
  }
  const bool head = score->lastHitWasHead();
  // The latest hit killed when the kill came with it (or after it: a grenade's blast).
  const bool killed = score->SecondsSinceKill() <= score->SecondsSinceHit();

  // The marker: red on a kill, larger on a head, popping out and settling as it fades; a
  // kill's stays twice as long.
  const float fresh =
      Freshness(score->SecondsSinceHit(), killed ? 2.0f * kHitMarkerSeconds : kHitMarkerSeconds);
  marker->node().SetActive(fresh > 0.0f);
  if (fresh > 0.0f) {
    marker->color = killed ? kKillColour : kBodyHitColour;
    marker->color.w = std::min(1.0f, 2.0f * fresh);
    const float size = (head ? kHeadMarkerScale : 1.0f) * (1.0f + kFreshMarkerPop * fresh);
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

}  // namespace content
