#include "content/range/RangeScore.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {

const engine::Vector4 kTallyColour{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kMarginPixels = 16.0f;
constexpr float kGlyphAdvance = 6.0f;  // the overlay font's, in font pixels
constexpr float kScale = 3.0f;         // screen pixels per font pixel

}  // namespace

void RangeScore::CountHit(bool head) {
  ++hits;
  if (head) {
    ++headHits;
  }
  lastHitWasHead_ = head;
  lastHitTime_ = world().clock().time();
}

void RangeScore::CountKill() {
  ++kills;
  lastKillTime_ = world().clock().time();
}

double RangeScore::SecondsSinceHit() const {
  return world().clock().time() - lastHitTime_;
}

double RangeScore::SecondsSinceKill() const {
  return world().clock().time() - lastKillTime_;
}

void RangeScore::LateUpdate() {
  engine::Renderer& renderer = engine::Renderer::Of(world());
  const float headShare =
      hits > 0 ? 100.0f * static_cast<float>(headHits) / static_cast<float>(hits) : 0.0f;
  std::string tally =
      fmt::format("HITS {}   HEAD {} ({:.0f}%)   KILLS {}", hits, headHits, headShare, kills);
  // Centred along the top, clear of the frame-time readout in the corner.
  const float width = (static_cast<float>(tally.size()) * kGlyphAdvance - 1.0f) * kScale;
  const float left = 0.5f * (static_cast<float>(renderer.screenWidth()) - width);
  renderer.DrawOverlayText(std::move(tally), {left, kMarginPixels}, kTallyColour,
                           static_cast<int>(kScale));
}

}  // namespace content
