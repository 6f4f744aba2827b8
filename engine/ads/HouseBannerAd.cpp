/*
 * Builds a banner as a canvas node of its own, with a strip anchored at the requested position and
 * the backdrop, artwork, two lines of text and badge inside it. The view component sits on the
 * canvas node, so hiding the view hides the whole banner. Sizes follow from the strip's extent in
 * canvas units.
 */
#include "engine/ads/HouseBannerAd.h"

#include "engine/ads/HouseAdArt.h"
#include "engine/ads/HousePosterParts.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

using namespace house_poster;

// Over the game's own interface, under full-screen adverts.
constexpr int kSortingOrder = 29000;
constexpr Vector4 kWhite{1.0f};

}  // namespace

HouseBannerAd& HouseBannerAd::Build(Node& parent, const HouseAdvert& advert, BannerSize size,
                                    BannerPosition position, bool test) {
  const HouseAdArt& art = HouseAdArt::Shared();
  Node& root = parent.world().CreateNode("Banner", &parent);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& view = root.AddComponent<HouseBannerAd>();

  // The standard 320 by 50 dp becomes 512 by 80 units; the artwork is then 70 square and ends at
  // 76, and the text starts at 84.
  const Vector2 extent =
      Vector2(static_cast<float>(size.width), static_cast<float>(size.height)) * kCanvasUnitsPerDp;
  RectTransform& strip = Place(root, "Strip", AnchorOf(position), {0.0f, 0.0f}, extent);
  // The bottom colour covers the whole strip and the fade lays the top colour over it, so two
  // tinted sprites make the gradient.
  Picture(strip, UiAtlas::Shared().WhiteSprite(), advert.backgroundBottom).raycastTarget = true;
  Picture(Fill(strip.node(), "Fade"), art.fade, advert.backgroundTop);
  const float side = extent.y - 10.0f;
  const bool generic = advert.picture.empty();
  // The emblem is a white shape and takes the accent colour; a supplied picture is tinted white,
  // which leaves its own colours unchanged.
  Picture(Place(strip.node(), "Artwork", {0.0f, 0.5f}, {6.0f, 0.0f}, {side, side}),
          generic ? art.emblem : advert.picture, generic ? advert.accent : kWhite)
      .preserveAspect = true;
  const float textLeft = side + 14.0f;
  Label(Fill(strip.node(), "Headline", {textLeft, 8.0f, 4.0f, extent.y * 0.5f}), advert.headline,
        26.0f, Text::Alignment::MiddleLeft, kWhite, true);
  Label(Fill(strip.node(), "Tagline", {textLeft, 8.0f, extent.y * 0.5f, 2.0f}), advert.tagline,
        17.0f, Text::Alignment::MiddleLeft, Vector4(1.0f, 1.0f, 1.0f, 0.85f));
  // The longer test wording needs the wider badge, 86 units against 34.
  RectTransform& badge =
      Place(strip.node(), "Badge", {1.0f, 1.0f}, {-4.0f, -4.0f}, {test ? 86.0f : 34.0f, 22.0f});
  // The pill's rounded ends at a third of their size, to fit the small badge.
  Picture(badge, art.pill, advert.accent, Image::Type::Sliced).pixelsPerUnit = 3.0f;
  Label(Fill(badge.node(), "Label"), test ? "Test ad" : "Ad", 14.0f, Text::Alignment::MiddleCenter,
        advert.backgroundBottom, true);
  view.strip_ = strip;
  return view;
}

}  // namespace engine
