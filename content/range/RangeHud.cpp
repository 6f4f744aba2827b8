#include "content/range/RangeHud.h"

#include <string_view>

#include <fmt/format.h>

#include "content/range/RangeScore.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"
#include "kit/weapons/WeaponBehavior.h"

namespace content {
namespace {

// The overlay's pixel font: characters 7 font pixels high, 6 apart.
constexpr float kGlyphHeight = 7.0f;
constexpr float kGlyphAdvance = 6.0f;
constexpr float kMarginPixels = 16.0f;
// Crosshair gap, pixels: closed at rest, opening with each degree of spread.
constexpr float kCrosshairRestGap = 9.0f;
constexpr float kCrosshairGapPerDegree = 10.0f;

const engine::Vector4 kCrosshairColour{1.0f, 1.0f, 1.0f, 0.85f};
const engine::Vector4 kBodyHitColour{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vector4 kHeadHitColour{1.0f, 0.8f, 0.1f, 1.0f};
const engine::Vector4 kKillColour{1.0f, 0.3f, 0.22f, 1.0f};
const engine::Vector4 kInfoColour{0.92f, 0.92f, 0.9f, 0.9f};

float TextWidth(std::string_view text, int scale) {
  return (static_cast<float>(text.size()) * kGlyphAdvance - 1.0f) * static_cast<float>(scale);
}

// A line whose middle sits at `centre`.
void DrawCentred(engine::Renderer& renderer, std::string text, engine::Vector2 centre,
                 engine::Vector4 colour, int scale) {
  const float width = TextWidth(text, scale);
  const float height = kGlyphHeight * static_cast<float>(scale);
  renderer.DrawOverlayText(std::move(text), centre - engine::Vector2(width, height) * 0.5f, colour,
                           scale);
}

engine::Vector2 ScreenCentre(const engine::Renderer& renderer) {
  return {0.5f * static_cast<float>(renderer.screenWidth()),
          0.5f * static_cast<float>(renderer.screenHeight())};
}

// 1 fresh, fading to 0 at `seconds`.
float Freshness(double age, float seconds) {
  return age < seconds ? 1.0f - static_cast<float>(age / seconds) : 0.0f;
}

}  // namespace

void RangeHud::LateUpdate() {
  DrawCrosshair();
  DrawHitFeedback();
  DrawWeapon();
  DrawHelp();
}

void RangeHud::DrawCrosshair() {
  engine::Renderer& renderer = engine::Renderer::Of(world());
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  if (weapon == nullptr || weapon->IsThrown()) {
    DrawCentred(renderer, "+", ScreenCentre(renderer), kCrosshairColour, 2);
    return;
  }
  // The sights are the aim while aiming, and the scope's reticle while its picture is up,
  // also as it fades out after the aim is let go.
  const bool aiming = weapons->player && weapons->player->zoomed;
  if (aiming || (scope && scope->isShown())) {
    return;
  }
  const float gap = kCrosshairRestGap + kCrosshairGapPerDegree * weapon->CurrentSpread();
  const engine::Vector2 centre = ScreenCentre(renderer);
  DrawCentred(renderer, "-", centre + engine::Vector2(-gap, 0.0f), kCrosshairColour, 2);
  DrawCentred(renderer, "-", centre + engine::Vector2(gap, 0.0f), kCrosshairColour, 2);
  DrawCentred(renderer, "|", centre + engine::Vector2(0.0f, -gap), kCrosshairColour, 2);
  DrawCentred(renderer, "|", centre + engine::Vector2(0.0f, gap), kCrosshairColour, 2);
  DrawCentred(renderer, ".", centre, kCrosshairColour, 2);
}

void RangeHud::DrawHitFeedback() {
  if (!score) {
    return;
  }
  engine::Renderer& renderer = engine::Renderer::Of(world());
  const engine::Vector2 centre = ScreenCentre(renderer);
  const bool head = score->lastHitWasHead();
  const float killed = Freshness(score->SecondsSinceKill(), kHitMarkerSeconds * 2.0f);

  // The marker: a cross over the crosshair that shrinks as it fades, red on a kill, gold on
  // a head.
  const float marker = Freshness(score->SecondsSinceHit(), kHitMarkerSeconds);
  if (marker > 0.0f) {
    engine::Vector4 colour = killed > 0.0f ? kKillColour : head ? kHeadHitColour : kBodyHitColour;
    colour.w = marker;
    DrawCentred(renderer, "X", centre, colour, marker > 0.5f ? 5 : 4);
  }

  // The call-out under the crosshair.
  const float killCallOut = Freshness(score->SecondsSinceKill(), kCallOutSeconds);
  const float headCallOut = Freshness(score->SecondsSinceHit(), kCallOutSeconds);
  const engine::Vector2 below = centre + engine::Vector2(0.0f, 56.0f);
  if (killCallOut > 0.0f) {
    engine::Vector4 colour = kKillColour;
    colour.w = killCallOut;
    DrawCentred(renderer, head ? "HEADSHOT KILL" : "KILL", below, colour, 3);
  } else if (head && headCallOut > 0.0f) {
    engine::Vector4 colour = kHeadHitColour;
    colour.w = headCallOut;
    DrawCentred(renderer, "HEAD", below, colour, 3);
  }
}

void RangeHud::DrawWeapon() {
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  if (weapon == nullptr) {
    return;
  }
  engine::Renderer& renderer = engine::Renderer::Of(world());
  std::string line;
  if (weapon->IsThrown()) {
    line = fmt::format("{}  x{}", weapon->weaponName(), weapon->bulletsLeft);
  } else if (weapon->reloading) {
    line = fmt::format("{}  RELOADING", weapon->weaponName());
  } else {
    line = fmt::format("{}  {} / {}", weapon->weaponName(), weapon->bulletsLeft, weapon->ammo);
  }
  // Upper left: the on-screen controls hold the lower corners and the upper right.
  constexpr int kScale = 3;
  renderer.DrawOverlayText(std::move(line), {kMarginPixels, kMarginPixels}, kInfoColour, kScale);
}

void RangeHud::DrawHelp() {
  const double shown = world().clock().timeSinceLevelLoad();
  if (shown > kHelpSeconds) {
    return;
  }
  engine::Renderer& renderer = engine::Renderer::Of(world());
  engine::Vector4 colour = kInfoColour;
  colour.w *= Freshness(shown, kHelpSeconds) > 0.2f ? 1.0f : Freshness(shown, kHelpSeconds) / 0.2f;
  constexpr float kLineHeight = 22.0f;
  const std::string_view lines[] = {
      "WASD MOVE  SHIFT SPRINT  SPACE JUMP  C CROUCH  Z PRONE  Q/E LEAN  F USE",
      "MOUSE LOOK  LMB FIRE  RMB AIM  R RELOAD  V MELEE  G GRENADE  1-7 WEAPONS",
      "PAD: STICKS  RT FIRE  LT AIM  A JUMP  B CROUCH  X RELOAD  R3 MELEE  Y NEXT  LB GRENADE",
  };
  // Upper left, below the weapon line and clear of the buttons at the top right: the stick
  // and the lower buttons would cover the lower corners.
  float y = kMarginPixels + 100.0f;
  for (std::string_view text : lines) {
    renderer.DrawOverlayText(std::string(text), {kMarginPixels, y}, colour, 2);
    y += kLineHeight;
  }
}

}  // namespace content
