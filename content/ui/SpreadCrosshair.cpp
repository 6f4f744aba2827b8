#include "content/ui/SpreadCrosshair.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/player/PlayerBuilder.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ScopeOverlay.h"
#include "kit/weapons/WeaponBehavior.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

constexpr float kEdge = 1.0f;  // the dark edge around each line and the dot, canvas units
constexpr Vector4 kCrosshairColour{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Vector4 kCrosshairEdge{0.0f, 0.0f, 0.0f, 0.6f};

// A white mark on a dark edge, `core` in size, centred in its parent.
engine::RectTransform& EdgedMark(Widgets& ui, engine::Node& parent, std::string name,
                                 Vector2 core) {
  engine::Image& edge = ui.Block(parent, std::move(name), kCrosshairEdge,
                                 Place::Centre({0, 0}, core + Vector2(2.0f * kEdge)));
  ui.Block(edge, "Core", kCrosshairColour, Place::Fill({kEdge, kEdge, kEdge, kEdge}));
  return *edge.node().GetComponent<engine::RectTransform>();
}

}  // namespace

float SpreadCrosshair::ConeRadius(float spreadDegrees, float fieldOfViewDegrees, float viewHeight) {
  const float halfView = std::tan(0.5f * fieldOfViewDegrees * engine::kDeg2Rad);
  return std::tan(spreadDegrees * engine::kDeg2Rad) / halfView * 0.5f * viewHeight;
}

SpreadCrosshair& SpreadCrosshair::Build(Widgets& ui, engine::Node& canvas,
                                        const PlayerRig& player) {
  engine::World::BuildScope buildScope(canvas.world());
  // On the canvas, which stays shown while the marks hide.
  auto& crosshair = canvas.AddComponent<SpreadCrosshair>();
  crosshair.weapons_ = player.weapons;
  crosshair.scope_ = player.scope;
  crosshair.camera_ = player.cameraComponent;
  engine::Node& marks =
      ui.Block(canvas, "Crosshair", Vector4(0.0f), Place::Centre({0, 0}, {1, 1})).node();
  crosshair.marks_ = marks;
  for (size_t line = 0; line < crosshair.lines_.size(); ++line) {
    const Vector2 core =
        line < 2 ? Vector2(kLineLength, kLineWidth) : Vector2(kLineWidth, kLineLength);
    crosshair.lines_[line] = EdgedMark(ui, marks, "Line", core);
  }
  EdgedMark(ui, marks, "Dot", Vector2(kLineWidth));
  return crosshair;
}

float SpreadCrosshair::Gap() const {
  const kit::WeaponBehavior* weapon = weapons_ ? weapons_->CurrentWeapon() : nullptr;
  if (weapon == nullptr || weapon->IsThrown()) {
    return kThrownGap;
  }
  const engine::Camera* view = camera_.Get();
  const engine::Canvas* canvas = node().GetComponentInParent<engine::Canvas>();
  if (view == nullptr || canvas == nullptr) {
    return kLeastGap;
  }
  const float viewHeight = canvas->size().y * view->viewport.w;
  return std::max(kLeastGap, ConeRadius(weapon->CurrentSpread(), view->fieldOfView, viewHeight));
}

void SpreadCrosshair::LateUpdate() {
  engine::Node* marks = marks_.Get();
  if (marks == nullptr) {
    return;
  }
  const kit::WeaponBehavior* weapon = weapons_ ? weapons_->CurrentWeapon() : nullptr;
  // The sights are the aim while aiming, and the scope's reticle while its picture is up,
  // also as it fades out after the aim is let go.
  const bool aimable = weapon != nullptr && !weapon->IsThrown();
  const bool aiming = aimable && weapons_->player && weapons_->player->zoomed;
  marks->SetActive(!(aiming || (aimable && scope_ && scope_->isShown())));
  // Each line's inner end on the gap's circle.
  const float middle = Gap() + 0.5f * kLineLength;
  const Vector2 places[] = {{-middle, 0.0f}, {middle, 0.0f}, {0.0f, middle}, {0.0f, -middle}};
  for (size_t line = 0; line < lines_.size(); ++line) {
    if (engine::RectTransform* shown = lines_[line].Get()) {
      shown->anchoredPosition = places[line];
    }
  }
}

}  // namespace content
