/*
 * Lays out a panel of four buttons and two text lines for trying each kind of advert by hand. A
 * click goes through the button's listener to the showcase component, which asks the shared
 * IntegrationManager for the advert and writes the outcome on the status line. The component also
 * watches from frame to frame for a full-screen advert to close. The integration must exist before
 * a button is pressed, so the scene builder sees to it first.
 */
#include "content/ads/AdShowcaseScene.h"

#include <functional>
#include <string>

#include "content/ads/AdIntegrationNode.h"
#include "content/ui/Widgets.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/IntegrationManager.h"

namespace content {
namespace {

// What the showcase's buttons do, and the lines that say how it went.
class AdShowcase : public engine::Component {
 public:
  // Both lines are set by BuildAdShowcaseScene after the component is added; the handlers write
  // through them unchecked.
  engine::Handle<engine::Text> status;
  engine::Handle<engine::Text> rewards;

  void OnInterstitial() {
    Integration().ShowInterstitial();
    // Whether the advert came up is read back from the SDK straight after the request, and that
    // picks the message.
    Say(engine::AdsSdk::Of(world()).IsShowingFullScreen()
            ? "An interstitial is on screen."
            : "No interstitial is ready yet; the next one is loading.");
  }

  void OnRewardedVideo() {
    game::IntegrationManager& integration = Integration();
    if (!integration.HasRewardedVideo()) {
      Say("Right Now there is no video ad is available. Please try later.");
      return;
    }
    // The reward is counted in this callback and not after the call, so a video that earns nothing
    // leaves the count alone. It captures `this`, so the component has to be alive when the
    // callback runs.
    integration.ShowRewardedVideo([this] {
      ++rewardsEarned_;
      engine::Log::Info("ad showcase: a reward is earned ({} so far)", rewardsEarned_);
      rewards->text = "Rewards earned: " + std::to_string(rewardsEarned_);
    });
    Say("A rewarded video is playing: watch it to the end for the reward.");
  }

  void OnBanner(bool shown) {
    shown ? Integration().ShowBanner() : Integration().HideBanner();
    Say(shown ? "The banner is shown." : "The banner is hidden.");
  }

 protected:
  void Update() override {
    const bool showing = engine::AdsSdk::Of(world()).IsShowingFullScreen();
    // True only on the frame where the state goes from showing to not showing, so the message is
    // written once per advert and does not overwrite later ones. It serves interstitials and
    // rewarded videos alike.
    if (advertWasShowing_ && !showing) {
      Say("The advert is closed.");
    }
    advertWasShowing_ = showing;
  }

 private:
  // Dereferenced without a check: an instance has to exist by the time a handler runs.
  static game::IntegrationManager& Integration() { return *game::IntegrationManager::Instance(); }
  void Say(const std::string& line) { status->text = line; }

  int rewardsEarned_ = 0;
  bool advertWasShowing_ = false;
};

void AddButton(Widgets& ui, engine::RectTransform& panel, AdShowcase& showcase, const char* text,
               float y, std::function<void()> onClick) {
  ui.TextButton(panel, text, text, Place::At({0.5f, 1.0f}, {0.0f, y}, {460.0f, 76.0f}))
      .button.onClick.AddListener(showcase, std::move(onClick));
}

}  // namespace

void BuildAdShowcaseScene(engine::World& world) {
  // An integration that is already there is kept with the ids and mode it has; test mode applies
  // only to one built here.
  if (game::IntegrationManager::Instance() == nullptr) {
    BuildAdIntegrationNode(world, /*testMode=*/true);
  }
  engine::Node& canvasNode = world.CreateNode("Canvas");
  canvasNode.AddComponent<engine::Canvas>();
  auto& showcase = canvasNode.AddComponent<AdShowcase>();

  Widgets ui(world);
  // Centred on the part of the screen clear of a notch and rounded corners.
  engine::RectTransform& panel = ui.Panel(ui.SafeRoot(canvasNode, "Content"), "Adverts",
                                          Place::Centre({0.0f, -30.0f}, {560.0f, 560.0f}));
  ui.Title(panel, "Title", "House adverts", Place::At({0.5f, 1.0f}, {0.0f, -10.0f}, {560, 60}));
  // The buttons are 90 apart and 76 high, which leaves gaps of 14. The lambdas refer to the
  // component on the canvas node, not to a local object, so they stay valid after this function
  // returns.
  AddButton(ui, panel, showcase, "Interstitial", -80, [&showcase] { showcase.OnInterstitial(); });
  AddButton(ui, panel, showcase, "Rewarded video", -170,
            [&showcase] { showcase.OnRewardedVideo(); });
  AddButton(ui, panel, showcase, "Show banner", -260, [&showcase] { showcase.OnBanner(true); });
  AddButton(ui, panel, showcase, "Hide banner", -350, [&showcase] { showcase.OnBanner(false); });
  const auto line = [&](const char* name, float y, float height, TextRole role) {
    return &ui.Label(panel, name, "", Place::At({0.5f, 1.0f}, {0.0f, y}, {560.0f, height}), role,
                     engine::Alignment::MiddleCenter);
  };
  showcase.rewards = line("Rewards", -440, 40, TextRole::Heading);
  showcase.rewards->text = "Rewards earned: 0";
  showcase.status = line("Status", -490, 60, TextRole::Body);
}

}  // namespace content
