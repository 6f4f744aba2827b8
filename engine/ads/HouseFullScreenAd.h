#pragma once

#include <cstdint>

#include "engine/ads/AdView.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// A house advert on the whole screen: an interstitial, or a rewarded video that plays a short
// animation with a countdown and earns its reward at the end. The close button (top right)
// appears after a few seconds; closing a video before its end earns nothing. It is pressed
// with the mouse or a finger (down and up on it), or with Escape once it shows. Timings run
// on unscaled time, since the game behind stands still.
class HouseFullScreenAd : public AdView {
 public:
  struct Timing {
    double closeButtonDelaySeconds = 3.0;
    double videoSeconds = 10.0;  // rewarded videos only
  };

  // Builds the poster as a new node under `parent`, inside the caller's build scope.
  static HouseFullScreenAd& Build(Node& parent, const HouseAdvert& advert, bool rewardedVideo,
                                  bool test, Timing timing);

  bool rewardedVideo() const { return rewardedVideo_; }
  bool closeButtonShown() const;
  bool rewardEarned() const { return rewardEarned_; }
  // The close button's rectangle, where a press closes the advert once it shows.
  RectTransform& closeButton() const { return *closeButton_; }
  // The line over the poster: the close countdown, or the video's reward countdown.
  const std::string& countdownText() const { return countdown_->text; }

 protected:
  void Start() override;
  void Update() override;
  void ReceiveInput(const InputEvent& event) override;

 private:
  // The countdown, the progress and the video's animation, for the time shown so far.
  void Refresh();
  void ShowCloseButton();
  void EarnReward();
  void Close();
  void PointerDown(int64_t pointer, Vector2 windowPixels);
  void PointerUp(int64_t pointer, Vector2 windowPixels);
  bool OnCloseButton(Vector2 windowPixels) const;
  double SecondsShown() const;

  bool rewardedVideo_ = false;
  Timing timing_;
  Handle<RectTransform> closeButton_;
  Handle<Text> countdown_;
  Handle<Image> progress_;  // videos: how much has played
  Handle<RectTransform> rays_;
  Handle<RectTransform> artwork_;

  double shownAt_ = 0.0;  // unscaled seconds
  bool rewardEarned_ = false;
  bool closed_ = false;
  int64_t pressedPointer_ = 0;
  bool pressed_ = false;
  Vector2 mouse_{0.0f};  // window pixels
};

}  // namespace engine
