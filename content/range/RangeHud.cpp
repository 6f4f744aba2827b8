/*
 * Builds the range's canvas of aiming marks, weapon line and tally, then refreshes it every frame.
 * Build makes the widgets once and keeps handles to them and to their sources; LateUpdate runs
 * three independent steps that write into those widgets, and each step returns early when
 * something it needs is gone. Hits are neither counted nor timed here: totals and ages are read
 * from RangeScore. Fades are worked out afresh from those ages, so no fade state is carried
 * between frames.
 */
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
#include "content/ui/SpreadCrosshair.h"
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

// Hit marker: a fresh one pops a little larger and settles as it fades.
constexpr Vector2 kHitMarkerSize{40.0f, 40.0f};
constexpr float kFreshMarkerPop = 0.2f;
constexpr Vector4 kBodyHitColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector4 kHeadHitColour{1.0f, 0.8f, 0.1f, 1.0f};

// 1 fresh, fading to 0 at `seconds`.
float Freshness(double age, float seconds) {
  // Linear in age: 0.045 s against a limit of 0.18 s gives 0.75. At the limit and beyond it stays
  // 0 instead of going negative.
  return age < seconds ? 1.0f - static_cast<float>(age / seconds) : 0.0f;
}

}  // namespace

// The order of the calls matters: the vignette is made first so that the widgets made after it are
// drawn on top.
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

  SpreadCrosshair::Build(ui, canvas, player);

  engine::Image& marker =
      ui.Icon(canvas, "HitMarker", "hit_marker", Place::Centre({0, 0}, kHitMarkerSize));
  // Off until a hit is fresh; ShowHitFeedback switches it on and off from then on.
  marker.node().SetActive(false);
  hud.img_HitMarker = marker;
  hud.txt_CallOut = ui.Label(canvas, "txt_CallOut", "", Place::Centre({0, -56}, {640, 40}),
                             TextRole::Heading, engine::Alignment::MiddleCenter);

  // Upper left the weapon, along the top the tally, clear of a notch: the on-screen controls
  // hold the lower corners and the upper right.
  engine::RectTransform& status = ui.SafeRoot(canvas, "Status");
  const CounterParts weapon =
      ui.Counter(status, "Weapon", "weapon_pistol", "", Place::TopLeft({16, -16}, {330, 48}));
  hud.img_Weapon = weapon.icon;
  hud.txt_Weapon = weapon.value;
  // Wide enough for three-figure tallies.
  auto& tally = ui.Row(status, "Tally", Place::At({0.5f, 1.0f}, {20, -16}, {610, 48}));
  hud.txt_Hits = ui.Counter(tally, "Hits", "crosshair", "", Place::Sized({170, 48})).value;
  hud.txt_HeadHits = ui.Counter(tally, "HeadHits", "star", "", Place::Sized({250, 48})).value;
  hud.txt_Kills = ui.Counter(tally, "Kills", "skull", "", Place::Sized({170, 48})).value;
  return hud;
}

void RangeHud::LateUpdate() {
  ShowHitFeedback();
  ShowWeapon();
  ShowTally();
}

void RangeHud::ShowHitFeedback() {
  engine::Image* marker = img_HitMarker.Get();
  engine::Text* callOut = txt_CallOut.Get();
  if (!score || marker == nullptr || callOut == nullptr) {
    return;
  }
  // This describes the latest hit only. The kill test compares ages: a killing hit gives equal
  // ages and counts as a kill, while a later hit aged 0.1 s beside a kill aged 0.5 s is an
  // ordinary one again.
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
    // Set after the colour, whose assignment overwrites the alpha. Doubling keeps the marker
    // opaque for the first half of its life: freshness 0.75 is capped at 1, and 0.25 gives 0.5.
    marker->color.w = std::min(1.0f, 2.0f * fresh);
    // A brand-new head hit is drawn at 1.45 × 1.2 = 1.74 times the base size and shrinks towards
    // 1.45; a body hit goes from 1.2 towards 1.
    const float size = (head ? kHeadMarkerScale : 1.0f) * (1.0f + kFreshMarkerPop * fresh);
    marker->node().transform().SetLocalScale({size, size, 1.0f});
  }

  // The call-out under the crosshair.
  const float killCallOut = Freshness(score->SecondsSinceKill(), kCallOutSeconds);
  const float headCallOut = Freshness(score->SecondsSinceHit(), kCallOutSeconds);
  // The kill is tested first because the killing hit is fresh too, and a head hit would otherwise
  // show plain "HEAD" over its own kill.
  if (killCallOut > 0.0f) {
    callOut->text = head ? "HEADSHOT KILL" : "KILL";
    callOut->color = kKillColour;
    // Unlike the marker, the text starts fading at once: half transparent after 0.45 of its 0.9
    // seconds.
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
  // With no weapon in hand the line and icon keep what they last showed.
  if (line == nullptr || weapon == nullptr) {
    return;
  }
  // Asked before reloading, so a thrown weapon always shows its count, taken from bulletsLeft, and
  // never "RELOADING".
  if (weapon->IsThrown()) {
    line->text = fmt::format("{}  x{}", weapon->weaponName(), weapon->bulletsLeft);
  } else if (weapon->reloading) {
    line->text = fmt::format("{}  RELOADING", weapon->weaponName());
  } else {
    line->text =
        fmt::format("{}  {} / {}", weapon->weaponName(), weapon->bulletsLeft, weapon->ammo);
  }
  // The icon is optional: without it the text above is still kept up to date.
  if (engine::Image* icon = img_Weapon.Get()) {
    icon->sprite = IconSet::Shared().Get(WeaponIcon(weapon->config.weaponClass));
  }
}

void RangeHud::ShowTally() {
  if (!score || !txt_Hits || !txt_HeadHits || !txt_Kills) {
    return;
  }
  // The test avoids dividing by zero before the first hit. With 7 hits, 2 of them to the head, the
  // share is 28.57 and the text reads "HEAD 2 (29%)".
  const float headShare = score->hits > 0 ? 100.0f * static_cast<float>(score->headHits) /
                                                static_cast<float>(score->hits)
                                          : 0.0f;
  txt_Hits->text = fmt::format("HITS {}", score->hits);
  txt_HeadHits->text = fmt::format("HEAD {} ({:.0f}%)", score->headHits, headShare);
  txt_Kills->text = fmt::format("KILLS {}", score->kills);
}

}  // namespace content
