/*
 * Paints the house adverts' shapes once into cells of the shared UI atlas and hands out the same
 * set from then on. Each shape is a drawing function run by one helper, which turns the painted
 * cell into a sprite. Everything is painted white, so that the colour a poster gives an image
 * becomes the shape's colour.
 */
#include "engine/ads/HouseAdArt.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace engine {
namespace {

constexpr Vector4 kWhite{1.0f};
// White with zero alpha, not black, so gradients fade in opacity alone and don't darken on the
// way.
constexpr Vector4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

Sprite PaintSprite(int width, int height, Vector4 border,
                   const std::function<void(VectorPainter&)>& draw) {
  UiAtlas& atlas = UiAtlas::Shared();
  const std::optional<UiRect> cell = PaintAtlasCell(atlas, width, height, draw);
  // Without a cell the shape falls back to the plain white sprite, so a poster still draws, with
  // blocks for shapes.
  return cell ? atlas.MakeSprite(*cell, border) : atlas.WhiteSprite();
}

void Rays(VectorPainter& p) {
  constexpr int kRays = 12;
  const Vector2 centre = p.size() * 0.5f;
  const float radius = p.size().x * 0.5f;
  for (int ray = 0; ray < kRays; ++ray) {
    const float from = 360.0f * ray / kRays;
    // Each ray fills half of its 30-degree share: the first spans 0 to 15 degrees, the next 30 to
    // 45. In the 256-wide cell the white holds to 12.8 from the centre and is clear at 128, so no
    // ray ends in a hard edge.
    p.FillPie(centre, radius, from, from + 360.0f / kRays / 2.0f,
              Paint::Radial(centre, radius * 0.1f, kWhite, radius, kClear));
  }
}

void Emblem(VectorPainter& p) {
  const Vector2 centre = p.size() * 0.5f;
  const float radius = p.size().x * 0.5f;
  p.FillRing(centre, radius - 2.0f, radius * 0.82f, Paint::Solid(kWhite));
  std::vector<Vector2> star;
  for (int point = 0; point < 10; ++point) {
    // Ten points 36 degrees apart alternate between long and short reach, giving five tips. In the
    // 192-wide cell the reaches are about 63 and 26, inside the ring's inner edge at about 79. The
    // minus on the cosine puts the first tip at the top, as y grows downwards here.
    const float angle = std::numbers::pi_v<float> * point / 5.0f;
    const float reach = point % 2 == 0 ? radius * 0.66f : radius * 0.27f;
    star.push_back(centre + Vector2(std::sin(angle), -std::cos(angle)) * reach);
  }
  p.FillPolygon(star, Paint::Solid(kWhite));
}

}  // namespace

const HouseAdArt& HouseAdArt::Shared() {
  static const HouseAdArt art{
      .fade = PaintSprite(8, 128, Vector4(0.0f),
                          [](VectorPainter& p) {
                            p.FillRoundedRect({0, 0}, p.size(), 0.0f,
                                              Paint::Linear({0, 0}, kWhite, {0, 128}, kClear));
                          }),
      .rays = PaintSprite(256, 256, Vector4(0.0f), Rays),
      .emblem = PaintSprite(192, 192, Vector4(0.0f), Emblem),
      .pill = PaintSprite(64, 64, Vector4(28.0f),
                          [](VectorPainter& p) {
                            p.FillRoundedRect({2, 2}, {62, 62}, 28, Paint::Solid(kWhite));
                          }),
      .disc = PaintSprite(96, 96, Vector4(0.0f),
                          [](VectorPainter& p) {
                            p.FillCircle({48, 48}, 46, Paint::Solid(kWhite));
                          }),
      .cross = PaintSprite(64, 64, Vector4(0.0f),
                           [](VectorPainter& p) {
                             p.StrokeLine({18, 18}, {46, 46}, 7, Paint::Solid(kWhite));
                             p.StrokeLine({46, 18}, {18, 46}, 7, Paint::Solid(kWhite));
                           }),
  };
  return art;
}

}  // namespace engine
