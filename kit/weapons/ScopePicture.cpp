#include "kit/weapons/ScopePicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace kit {
namespace {

using engine::Paint;
using engine::Vector2;
using engine::Vector4;

// The lens's diameter, as a fraction of the screen's shorter side.
constexpr float kLensFraction = 1.0f;
// One quadrant of the lens; the four are the same picture turned by quarter turns.
constexpr int kQuarterTexels = 256;
constexpr int kDotTexels = 32;

// Reticle sizes: widths in canvas units on a lens 720 units across (a 16:9 screen's height),
// lengths and places in fractions of the lens's radius.
constexpr float kThinWidth = 1.5f;
constexpr float kPostWidth = 7.0f;
constexpr float kTickWidth = 1.2f;
constexpr float kDotDiameter = 5.0f;
constexpr float kCentreGap = 0.035f;  // clear ring around the dot
constexpr float kPostStart = 0.58f;   // where the thin lines thicken into posts
constexpr float kTickSpacing = 0.14f;
constexpr float kTickLength = 0.035f;
constexpr int kTicksPerArm = 3;

constexpr Vector4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vector4 kReticleColour{0.02f, 0.02f, 0.02f, 0.92f};

struct LensSprites {
  engine::Sprite quarter;  // the upper-right quadrant: the lens's centre at its lower-left corner
  engine::Sprite dot;      // white, tinted by its image
};

// The shape beyond a circle, for the layers that darken toward the rim.
std::function<float(Vector2)> OutsideCircle(Vector2 centre, float radius) {
  return [centre, radius](Vector2 point) { return radius - glm::length(point - centre); };
}

// Darkness rises gently over the outer part of the lens, steeply in the tube's shadow, and
// the tube's black lies past the rim. Each layer starts clear at its inner edge, so the
// layers meet without seams.
void PaintQuarter(engine::VectorPainter& painter, Vector2 centre, float radius) {
  const Vector2 cell = painter.size();
  const auto darken = [&](float from, float to, float alpha) {
    painter.FillShape(OutsideCircle(centre, radius * from), {0.0f, 0.0f}, cell,
                      Paint::Radial(centre, radius * from, Vector4(0.0f), radius * to,
                                    Vector4(0.0f, 0.0f, 0.0f, alpha)));
  };
  darken(0.55f, 0.94f, 0.3f);
  darken(0.92f, 0.98f, 0.9f);
  painter.FillShape(OutsideCircle(centre, radius * 0.98f), {0.0f, 0.0f}, cell,
                    Paint::Solid(kBlack));
}

engine::Sprite PaintSprite(int side, const std::function<void(engine::VectorPainter&)>& paint,
                           float inset) {
  engine::UiAtlas& atlas = engine::UiAtlas::Shared();
  const std::optional<engine::UiRect> cell = engine::PaintAtlasCell(atlas, side, side, paint);
  if (!cell) {
    return {};
  }
  const engine::UiRect shown{cell->x + inset, cell->y + inset, cell->width - 2.0f * inset,
                             cell->height - 2.0f * inset};
  return atlas.MakeSprite(shown);
}

LensSprites PaintSprites() {
  LensSprites sprites;
  // The quadrant is shown half a texel inside its cell: filtering at the cell's edge would
  // mix in the atlas's clear padding and draw faint seams along the axes and the screen's
  // edges. The circle is centred on the shown corner.
  constexpr float kInset = 0.5f;
  const Vector2 centre{kInset, kQuarterTexels - kInset};
  const float radius = kQuarterTexels - 2.0f * kInset;
  sprites.quarter = PaintSprite(
      kQuarterTexels,
      [centre, radius](engine::VectorPainter& p) { PaintQuarter(p, centre, radius); }, kInset);
  sprites.dot = PaintSprite(
      kDotTexels,
      [](engine::VectorPainter& p) {
        p.FillCircle(Vector2(kDotTexels * 0.5f), kDotTexels * 0.5f - 2.0f,
                     Paint::Solid(Vector4(1.0f)));
      },
      0.0f);
  return sprites;
}

// Painted once per process, the first time a scope is looked through.
const LensSprites& Sprites() {
  static const LensSprites sprites = PaintSprites();
  return sprites;
}

engine::Image& AddImage(engine::World& world, engine::Node& parent, const char* name,
                        const engine::Sprite& sprite, Vector4 colour) {
  engine::Node& node = world.CreateNode(name, &parent);
  node.AddComponent<engine::RectTransform>();
  auto& image = node.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  image.raycastTarget = false;  // the controls under the scope keep every touch
  return image;
}

// From a point in fractions of the lens's radius (centre 0, y up) to one of its rectangle.
Vector2 LensAnchor(Vector2 fromCentre) {
  return Vector2(0.5f) + fromCentre * 0.5f;
}

}  // namespace

void ScopePicture::Awake() {
  engine::Node& lens = world().CreateNode("Lens", &node());
  auto& lensRect = lens.AddComponent<engine::RectTransform>();
  lensRect.Place({0.5f, 0.5f}, {0.0f, 0.0f},
                 engine::Canvas::kReferenceResolution.y * Vector2(1.0f));
  lens_ = &lensRect;
  // The reticle first, so the rim's shadow falls over the posts' ends.
  BuildReticle(lens);
  BuildMask(lens);
}

void ScopePicture::OnEnable() {
  Fit();
}

void ScopePicture::LateUpdate() {
  Fit();
}

void ScopePicture::BuildReticle(engine::Node& lens) {
  // Thin lines from the gap to the posts, stadia ticks across them, and posts out to the rim
  // on every side but the top, which keeps the thin line so the target above stays in view.
  for (const Vector2 arm :
       {Vector2(-1.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, -1.0f), Vector2(0.0f, 1.0f)}) {
    const bool top = arm.y > 0.0f;
    AddLine(lens, arm * kCentreGap, arm * (top ? 1.0f : kPostStart), kThinWidth);
    if (!top) {
      AddLine(lens, arm * kPostStart, arm, kPostWidth);
    }
    const Vector2 across{arm.y, arm.x};
    for (int tick = 1; tick <= kTicksPerArm; ++tick) {
      const Vector2 at = arm * (kTickSpacing * static_cast<float>(tick));
      // The outermost tick is longer, so the marks can be counted at a glance.
      const float half = kTickLength * (tick == kTicksPerArm ? 1.0f : 0.6f);
      AddLine(lens, at - across * half, at + across * half, kTickWidth);
    }
  }
  engine::Image& dot = AddImage(world(), lens, "Dot", Sprites().dot, kReticleColour);
  dot.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                   Vector2(kDotDiameter));
  marks_.push_back({dot.GetComponent<engine::RectTransform>(), kDotDiameter});
}

void ScopePicture::AddLine(engine::Node& lens, Vector2 from, Vector2 to, float width) {
  engine::Image& image = AddImage(world(), lens, "Line", {}, kReticleColour);
  auto* rect = image.GetComponent<engine::RectTransform>();
  rect->anchorMin = LensAnchor(glm::min(from, to));
  rect->anchorMax = LensAnchor(glm::max(from, to));
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {0.0f, 0.0f};
  rect->sizeDelta = from.y == to.y ? Vector2(0.0f, width) : Vector2(width, 0.0f);
  marks_.push_back({rect, width});
}

void ScopePicture::BuildMask(engine::Node& lens) {
  // Four turns of one quadrant, each pivoting on the lens's centre. Without its sprite (a
  // full atlas) a quadrant would draw as a black square, so the lens stays clear instead.
  for (int turn = 0; turn < 4 && !Sprites().quarter.empty(); ++turn) {
    engine::Image& quarter = AddImage(world(), lens, "LensQuarter", Sprites().quarter, kBlack);
    auto* rect = quarter.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    quarter.node().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(turn)});
  }
  // Black from the lens's square out past the screen's edges; Fit gives them their reach.
  struct Side {
    Vector2 anchorMin, anchorMax, pivot;
  };
  constexpr Side kSides[] = {{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}},
                             {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}},
                             {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}},
                             {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}}};
  for (const Side& side : kSides) {
    auto* rect =
        AddImage(world(), lens, "Beyond", {}, kBlack).GetComponent<engine::RectTransform>();
    rect->anchorMin = side.anchorMin;
    rect->anchorMax = side.anchorMax;
    rect->pivot = side.pivot;
    bars_.emplace_back(rect);
  }
}

void ScopePicture::Fit() {
  auto* canvas = node().GetComponent<engine::Canvas>();
  engine::RectTransform* lens = lens_.Get();
  // Laid out again only when the screen changes size.
  if (canvas == nullptr || lens == nullptr || canvas->screenSize() == fittedScreen_) {
    return;
  }
  fittedScreen_ = canvas->screenSize();
  const Vector2 size = canvas->size();
  const float diameter = std::min(size.x, size.y) * kLensFraction;
  lens->sizeDelta = Vector2(diameter);
  FitBars(std::max(size.x, size.y));
  RoundMarks(diameter / engine::Canvas::kReferenceResolution.y, canvas->scale());
}

// The side bars are taller than the screen so that they also fill the corners.
void ScopePicture::FitBars(float reach) {
  for (size_t index = 0; index < bars_.size(); ++index) {
    if (engine::RectTransform* bar = bars_[index].Get()) {
      bar->sizeDelta = index < 2 ? Vector2(reach, 2.0f * reach) : Vector2(0.0f, reach);
    }
  }
}

// Whole pixels, at least one, so every line is as sharp and as wide as its twins.
void ScopePicture::RoundMarks(float unitsPerDesignUnit, float pixelsPerUnit) {
  for (const Mark& mark : marks_) {
    engine::RectTransform* rect = mark.rect.Get();
    if (rect == nullptr) {
      continue;
    }
    const float pixels =
        std::max(1.0f, std::round(mark.width * unitsPerDesignUnit * pixelsPerUnit));
    const float width = pixels / pixelsPerUnit;
    const bool fixedAcross = rect->anchorMin.x == rect->anchorMax.x;
    const bool fixedUp = rect->anchorMin.y == rect->anchorMax.y;
    rect->sizeDelta = {fixedAcross ? width : 0.0f, fixedUp ? width : 0.0f};
  }
}

}  // namespace kit
