#include "content/ads/AdShowcaseScene.h"

#include <functional>
#include <string>

#include "content/ads/AdIntegrationNode.h"
#include "content/ui/IconSet.h"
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

using engine::Vector2;
using engine::Vector4;

constexpr Vector4 kPanelColour{0.13f, 0.16f, 0.22f, 0.92f};
constexpr Vector4 kAccent{0.95f, 0.62f, 0.15f, 1.0f};

// What the showcase's buttons do, and the lines that say how it went.
class AdShowcase : public engine::Component {
 public:
  engine::Handle<engine::Text> status;
  engine::Handle<engine::Text> rewards;

  void OnInterstitial() {
    Integration().ShowInterstitial();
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
    // A showcase, not a start-up: the main menu is not loaded over it.
    if (!menuLoadCancelled_) {
      Integration().CancelScheduled("LoadMainMenu");
      menuLoadCancelled_ = true;
    }
    const bool showing = engine::AdsSdk::Of(world()).IsShowingFullScreen();
    if (advertWasShowing_ && !showing) {
      Say("The advert is closed.");
    }
    advertWasShowing_ = showing;
  }

 private:
  static game::IntegrationManager& Integration() { return *game::IntegrationManager::Instance(); }
  void Say(const std::string& line) { status->text = line; }

  int rewardsEarned_ = 0;
  bool menuLoadCancelled_ = false;
  bool advertWasShowing_ = false;
};

engine::RectTransform& Rect(engine::Node& parent, std::string name, Vector2 anchor,
                            Vector2 position, Vector2 size) {
  engine::Node& node = parent.world().CreateNode(std::move(name), &parent);
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.Place(anchor, position, size);
  return rect;
}

engine::Text& Label(engine::Node& parent, std::string text, float size,
                    engine::Text::Alignment alignment) {
  engine::Node& node = parent.world().CreateNode("Text", &parent);
  node.AddComponent<engine::RectTransform>().StretchToParent({12, 12, 4, 4});
  auto& label = node.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

void AddButton(engine::Node& panel, AdShowcase& showcase, const char* text, float y,
               std::function<void()> onClick) {
  engine::RectTransform& rect = Rect(panel, text, {0.5f, 1.0f}, {0.0f, y}, {460.0f, 76.0f});
  auto& image = rect.node().AddComponent<engine::Image>();
  image.sprite = IconSet::Shared().Get("button");
  image.type = engine::Image::Type::Sliced;
  image.color = kAccent;
  Label(rect.node(), text, 30, engine::Text::Alignment::MiddleCenter).bold = true;
  rect.node().AddComponent<engine::Button>().onClick.AddListener(showcase, std::move(onClick));
}

}  // namespace

void BuildAdShowcaseScene(engine::World& world) {
  if (game::IntegrationManager::Instance() == nullptr) {
    BuildAdIntegrationNode(world, /*testMode=*/true);
  }
  engine::Node& canvasNode = world.CreateNode("Canvas");
  canvasNode.AddComponent<engine::Canvas>();
  auto& showcase = canvasNode.AddComponent<AdShowcase>();

  engine::RectTransform& panel = Rect(canvasNode, "Adverts", {0.5f, 0.5f}, {0, -30}, {560, 560});
  auto& back = panel.node().AddComponent<engine::Image>();
  back.sprite = IconSet::Shared().Get("panel");
  back.type = engine::Image::Type::Sliced;
  back.color = kPanelColour;
  Label(Rect(panel.node(), "Title", {0.5f, 1.0f}, {0, -10}, {560, 60}).node(), "House adverts", 34,
        engine::Text::Alignment::MiddleCenter)
      .bold = true;
  AddButton(panel.node(), showcase, "Interstitial", -80,
            [&showcase] { showcase.OnInterstitial(); });
  AddButton(panel.node(), showcase, "Rewarded video", -170,
            [&showcase] { showcase.OnRewardedVideo(); });
  AddButton(panel.node(), showcase, "Show banner", -260, [&showcase] { showcase.OnBanner(true); });
  AddButton(panel.node(), showcase, "Hide banner", -350, [&showcase] { showcase.OnBanner(false); });
  showcase.rewards = Label(Rect(panel.node(), "Rewards", {0.5f, 1.0f}, {0, -440}, {560, 40}).node(),
                           "Rewards earned: 0", 26, engine::Text::Alignment::MiddleCenter);
  showcase.status = Label(Rect(panel.node(), "Status", {0.5f, 1.0f}, {0, -490}, {560, 60}).node(),
                          "", 22, engine::Text::Alignment::MiddleCenter);
}

}  // namespace content
