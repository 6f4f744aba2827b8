/*
 * Builds a full-screen advert out of UI nodes and runs it until the player closes it. Build makes
 * the node tree and hands the view the handles it will animate; Start then notes the time and
 * schedules the close button and, for a video, the reward. Update redraws through Refresh, which
 * works out the countdown, progress and animation afresh from the time since Start, so nothing
 * accumulates from frame to frame. Presses and Escape both end in Close, which cancels the timers
 * and reports Closed once.
 */
#include "engine/ads/HouseFullScreenAd.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/ads/HouseAdArt.h"
#include "engine/ads/HousePosterParts.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Overloaded.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

using namespace house_poster;

// Over everything the game draws, banners included.
constexpr int kSortingOrder = 30000;
// One value fills all four components, alpha included, so this is opaque white.
constexpr Vector4 kWhite{1.0f};
constexpr Vector4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
// One full turn takes 30 s; the default 10 s video turns the rays by 120 degrees.
constexpr double kRayDegreesPerSecond = 12.0;
constexpr double kArtworkPulseSeconds = 2.0;

Vector4 WithAlpha(Vector4 colour, float alpha) {
  return {colour.x, colour.y, colour.z, alpha};
}

// The headline, the lines under it and the button that would take the player to it.
void AddWords(Node& root, const HouseAdvert& advert) {
  // The headline is aligned to the bottom of its region and the tagline to the top of the next, so
  // the two stay together around the gap from 0.54 to 0.56 even when either is short.
  Label(Region(root, "Headline", {0.53f, 0.56f}, {0.95f, 0.78f}), advert.headline, 64.0f,
        Text::Alignment::LowerLeft, kWhite, true);
  Label(Region(root, "Tagline", {0.53f, 0.36f}, {0.95f, 0.54f}), advert.tagline, 30.0f,
        Text::Alignment::UpperLeft, WithAlpha(kWhite, 0.85f));
  RectTransform& action = Region(root, "CallToAction", {0.53f, 0.2f}, {0.75f, 0.3f});
  Picture(action, HouseAdArt::Shared().pill, advert.accent, Image::Type::Sliced);
  Label(Fill(action.node(), "Label"), advert.callToAction, 30.0f, Text::Alignment::MiddleCenter,
        advert.backgroundBottom, true);
}

}  // namespace

// Start reads the timing and the kind of advert, and Refresh follows the handles without checking
// them, so all of these must be set here, before the first Start or Update.
HouseFullScreenAd& HouseFullScreenAd::Build(Node& parent, const HouseAdvert& advert,
                                            bool rewardedVideo, bool test, Timing timing) {
  const HouseAdArt& art = HouseAdArt::Shared();
  Node& root = parent.world().CreateNode(rewardedVideo ? "RewardedVideo" : "Interstitial", &parent);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& view = root.AddComponent<HouseFullScreenAd>();
  view.rewardedVideo_ = rewardedVideo;
  view.timing_ = timing;

  // The backdrop: the bottom colour, with the top colour fading into it.
  Picture(Fill(root, "Backdrop"), UiAtlas::Shared().WhiteSprite(), advert.backgroundBottom);
  Picture(Fill(root, "Fade"), art.fade, advert.backgroundTop);
  // The artwork on the left, over a burst of rays; both turn about their centres.
  RectTransform& rays = Place(root, "Rays", {0.28f, 0.5f}, {0.0f, 0.0f}, {860.0f, 860.0f});
  // Place leaves the pivot at the anchor's fractions, (0.28, 0.5). On the 860-wide rays that is
  // about 241 from the left edge instead of 430, and they would swing round that point rather than
  // spin in place.
  rays.pivot = {0.5f, 0.5f};
  Picture(rays, art.rays, WithAlpha(advert.accent, 0.35f));
  RectTransform& artwork = Place(root, "Artwork", {0.28f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
  artwork.pivot = {0.5f, 0.5f};
  // Without a picture of its own the advert gets the shared emblem, tinted with its accent colour;
  // a supplied picture is given white instead of a tint.
  const bool generic = advert.picture.empty();
  Picture(artwork, generic ? art.emblem : advert.picture, generic ? advert.accent : kWhite)
      .preserveAspect = true;
  AddWords(root, advert);

  // What says it is an advert, top left.
  RectTransform& badge =
      Place(root, "Badge", {0.0f, 1.0f}, {24.0f, -24.0f}, {test ? 200.0f : 80.0f, 44.0f});
  Picture(badge, art.pill, kShade, Image::Type::Sliced);
  Label(Fill(badge.node(), "Label"), test ? "Test advert" : "Ad", 24.0f,
        Text::Alignment::MiddleCenter, kWhite, true);
  // The countdown, top centre.
  RectTransform& countdown =
      Place(root, "Countdown", {0.5f, 1.0f}, {0.0f, -24.0f}, {420.0f, 48.0f});
  Picture(countdown, art.pill, kShade, Image::Type::Sliced);
  // The text is a child of the pill, so Refresh can hide the whole pill through the label's
  // parent.
  view.countdown_ = Label(Fill(countdown.node(), "Label"), "", 28.0f, Text::Alignment::MiddleCenter,
                          kWhite, true);
  // The close button, top right, until it may be pressed hidden.
  RectTransform& close = Place(root, "Close", {1.0f, 1.0f}, {-24.0f, -24.0f}, {80.0f, 80.0f});
  // Clear of a phone's rounded corner or notch, where a finger cannot press it.
  close.node().AddComponent<SafeArea>();
  Picture(close, art.disc, kShade);
  Picture(Fill(close.node(), "Cross", {14.0f, 14.0f, 14.0f, 14.0f}), art.cross, kWhite);
  // The node's active flag is the only record of whether the advert may be closed yet:
  // closeButtonShown reads it, and both the pointer and Escape paths ask that first.
  close.node().SetActive(false);
  view.closeButton_ = close;

  // An interstitial leaves progress_ empty, so it may be used only where rewardedVideo_ is true.
  if (rewardedVideo) {
    RectTransform& track = Region(root, "Progress", {0.0f, 0.0f}, {1.0f, 0.0f});
    // Both anchors lie on the bottom edge, which gives the region no height. The 12 in sizeDelta
    // supplies it, and a pivot at the bottom makes the bar grow upwards instead of half below the
    // screen.
    track.pivot = {0.5f, 0.0f};
    track.sizeDelta = {0.0f, 12.0f};
    Picture(track, UiAtlas::Shared().WhiteSprite(), kShade);
    Image& played = Picture(Fill(track.node(), "Played"), UiAtlas::Shared().WhiteSprite(),
                            advert.accent, Image::Type::Filled);
    played.fillAmount = 0.0f;
    view.progress_ = played;
  }
  view.rays_ = rays;
  view.artwork_ = artwork;
  return view;
}

bool HouseFullScreenAd::closeButtonShown() const {
  return closeButton_->node().activeSelf();
}

// Meaningful only after Start has set shownAt_; before that it would give the clock's whole
// running time.
double HouseFullScreenAd::SecondsShown() const {
  return world().clock().unscaledTime() - shownAt_;
}

void HouseFullScreenAd::Start() {
  shownAt_ = world().clock().unscaledTime();
  // Motion events may carry only a delta, which is added to the last known position, so that
  // position needs a true starting value.
  mouse_ = Input::Of(world()).mousePosition();
  // Opened goes out before Started, so a listener hears that the advert is on screen before it
  // hears that the video plays.
  Report(AdViewEvent::Opened);
  ScheduleUnscaled("CloseButton", timing_.closeButtonDelaySeconds, [this] { ShowCloseButton(); });
  if (rewardedVideo_) {
    Report(AdViewEvent::Started);
    ScheduleUnscaled("Reward", timing_.videoSeconds, [this] { EarnReward(); });
  }
  // Fills in the countdown now rather than leaving the label blank until the first Update.
  Refresh();
}

void HouseFullScreenAd::Update() {
  Refresh();
}

void HouseFullScreenAd::Refresh() {
  const double shown = SecondsShown();
  std::string line;
  if (rewardedVideo_) {
    const double left = timing_.videoSeconds - shown;
    // Rounds up, so 0.8 s left still reads 1. The tiny subtraction absorbs rounding error:
    // 7.0000001 s left reads 7, where a plain ceil would give 8.
    line = rewardEarned_ ? "Reward earned"
                         : fmt::format("Reward in {} s", static_cast<int>(std::ceil(left - 1e-6)));
    // A video of no length counts as fully played, which avoids dividing by zero. The cap at 1
    // matters because the poster stays up after the video's end until it is closed.
    progress_->fillAmount = timing_.videoSeconds > 0.0
                                ? static_cast<float>(std::min(1.0, shown / timing_.videoSeconds))
                                : 1.0f;
    // The video: the rays turn and the artwork pulses.
    rays_->node().transform().SetLocalEulerAngles(
        {0.0f, 0.0f, static_cast<float>(-shown * kRayDegreesPerSecond)});
    // Swings between 0.95 and 1.05 once every 2 s: at 0.5 s the sine is 1 and the scale 1.05, at
    // 1.5 s it is -1 and the scale 0.95.
    const float pulse =
        1.0f +
        0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * shown / kArtworkPulseSeconds));
    artwork_->node().transform().SetLocalScale({pulse, pulse, 1.0f});
  } else if (!closeButtonShown()) {
    const double left = timing_.closeButtonDelaySeconds - shown;
    line = fmt::format("Close in {}", static_cast<int>(std::ceil(left - 1e-6)));
  }
  countdown_->text = line;
  // The line is empty only for an interstitial whose close button shows; the pill then goes too,
  // rather than staying as an empty shape.
  countdown_->node().parent()->SetActive(!line.empty());
}

void HouseFullScreenAd::ShowCloseButton() {
  closeButton_->node().SetActive(true);
  // Takes an interstitial's countdown away in the same step that brings the button.
  Refresh();
}

// Earning the reward does not close the advert. The flag is set before the report, so a listener
// that asks rewardEarned() gets true.
void HouseFullScreenAd::EarnReward() {
  if (closed_) {
    return;
  }
  rewardEarned_ = true;
  Refresh();
  Report(AdViewEvent::Rewarded);
}

void HouseFullScreenAd::Close() {
  if (closed_) {
    return;
  }
  // Set before the report, so a second Close, even one made from within the listener, does
  // nothing.
  closed_ = true;
  // Drops a reward still to come: a 10 s video closed after 4 s never reaches EarnReward.
  CancelAllScheduled();
  // Last, because the listener may destroy this view's node, as AdUnit does.
  Report(AdViewEvent::Closed);
}

void HouseFullScreenAd::ReceiveInput(const InputEvent& event) {
  std::visit(Overloaded{
                 [this](const MouseMotionEvent& motion) {
                   mouse_ = motion.position.value_or(mouse_ + motion.delta);
                 },
                 [this](const MouseButtonEvent& button) {
                   mouse_ = button.position.value_or(mouse_);
                   if (button.button != MouseButton::Left) {
                     return;
                   }
                   if (button.pressed) {
                     PointerDown(kMousePointerId, mouse_);
                   } else {
                     PointerUp(kMousePointerId, mouse_);
                   }
                 },
                 [this](const FingerEvent& finger) {
                   if (finger.action == FingerAction::Down) {
                     PointerDown(finger.fingerId, finger.position);
                   } else if (finger.action == FingerAction::Up) {
                     PointerUp(finger.fingerId, finger.position);
                   } else if (finger.action == FingerAction::Cancel &&
                              finger.fingerId == pressedPointer_) {
                     // A cancelled touch forgets the press without closing; cancelling some other
                     // finger leaves it alone.
                     pressed_ = false;
                   }
                 },
                 [this](const KeyEvent& key) {
                   // Escape as a phone's back button: it closes what the close button would.
                   if (key.pressed && key.key == KeyCode::Escape && closeButtonShown()) {
                     Close();
                   }
                 },
                 [](const auto& /*other*/) {},
             },
             event);
}

// The first pointer to land on the button owns the press; others are ignored until it is released
// or cancelled.
void HouseFullScreenAd::PointerDown(int64_t pointer, Vector2 windowPixels) {
  if (!pressed_ && closeButtonShown() && OnCloseButton(windowPixels)) {
    pressed_ = true;
    pressedPointer_ = pointer;
  }
}

void HouseFullScreenAd::PointerUp(int64_t pointer, Vector2 windowPixels) {
  if (!pressed_ || pointer != pressedPointer_) {
    return;
  }
  // Cleared before the position is tested, so sliding off the button and letting go abandons the
  // press and leaves the way free for a new one.
  pressed_ = false;
  if (OnCloseButton(windowPixels)) {
    Close();
  }
}

bool HouseFullScreenAd::OnCloseButton(Vector2 windowPixels) const {
  // Input comes in window pixels, the layout in drawable ones (they differ on dense screens).
  const Renderer& renderer = Renderer::Of(world());
  // At least one pixel each way, so that a window without a size cannot cause a division by zero
  // below.
  const Vector2 window = glm::max(Input::Of(world()).screenSize(), Vector2(1.0f));
  const Vector2 drawable{static_cast<float>(renderer.screenWidth()),
                         static_cast<float>(renderer.screenHeight())};
  // Scales each axis on its own: with an 800 x 600 window and a 1600 x 1200 drawable, a press at
  // (780, 20) is tested at (1560, 40).
  return closeButton_->ContainsScreenPoint(windowPixels * drawable / window);
}

}  // namespace engine
