#pragma once

#include <functional>
#include <memory>

namespace engine {
class World;
}

namespace game {

// What a level asks of the ad integration: an interstitial at the menus and ways out, and the
// rewarded video that doubles a level's reward. The callback of ShowRewardedVideo runs once,
// on the main thread, when the video has been watched to its reward, and never when it is
// closed early. Call HasRewardedVideo first and offer the video only when it answers true.
class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void ShowInterstitial() = 0;
  virtual bool HasRewardedVideo() = 0;
  virtual void ShowRewardedVideo(std::function<void()> onRewarded) = 0;
};

// The one door from a level to the adverts (the splash scene's IntegrationManager, or a service
// installed by hand), so that every call site asks the same question
// first: is there an ad integration in this run? A level played on its own, from the command
// line or in a test, has none, and then shows no advert and otherwise plays on.
class Adverts {
 public:
  // The current world's ad integration, or none.
  static AdvertService* Instance();
  // Makes `service` the world's ad integration; none removes it.
  static void Install(engine::World& world, std::unique_ptr<AdvertService> service);
};

}  // namespace game
