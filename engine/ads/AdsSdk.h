#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/SdkThread.h"
#include "engine/core/Handle.h"

namespace engine {

class AdRewardedVideo;
class World;

namespace internal {
class AdUnit;
}

// The advertising SDK of one world: initialisation, the shared rewarded-video object, the
// SDK's own thread and the network behind the advert objects (AdBanner, AdInterstitial,
// AdRewardedVideo). Events of every advert come on the SDK's thread; nothing here touches
// game state, and the SDK itself reaches the main thread only through the world's queue.
class AdsSdk : public Trackable {
 public:
  AdsSdk(World& world, std::unique_ptr<AdNetwork> network);
  ~AdsSdk() override;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // The world's SDK; without an installed network every load fails, saying so.
  static AdsSdk& Of(World& world);
  // Puts the network behind the world's SDK; before any advert object is made.
  static AdsSdk& Install(World& world, std::unique_ptr<AdNetwork> network);

  // Starts the SDK with the application's id and returns at once; `onInitialized` runs on the
  // SDK's thread when it is done. Loads asked for after this are answered after it.
  void Initialize(std::string applicationId, std::function<void()> onInitialized = {});
  bool initialized() const { return initialized_; }

  // The one rewarded-video object, shared by everything in the world.
  AdRewardedVideo& rewardedVideo();

  // Whether a full-screen advert is on screen now.
  bool IsShowingFullScreen() const { return fullScreen_.IsLive(); }
  // Blocks until the SDK's thread has nothing due (tests); see SdkThread::WaitUntilIdle.
  bool WaitUntilIdle(double timeoutSeconds = 5.0) { return thread_.WaitUntilIdle(timeoutSeconds); }

  World& world() const { return world_; }
  AdNetwork& network() const { return *network_; }
  SdkThread& thread() { return thread_; }

 private:
  friend class internal::AdUnit;

  // Puts a filled advert's view on screen (main thread); empty when the network made none.
  Handle<AdView> Present(const AdSlot& slot, const AdFill& fill,
                         std::function<void(AdViewEvent)> report);
  Node& OverlayRoot();
  // For work the SDK's thread hands to the main thread.
  Handle<AdsSdk> self() const { return self_; }

  World& world_;
  std::unique_ptr<AdNetwork> network_;
  std::unique_ptr<AdRewardedVideo> rewardedVideo_;
  Handle<AdsSdk> self_;
  Handle<Node> overlayRoot_;
  Handle<AdView> fullScreen_;
  std::atomic<bool> initialized_ = false;
  SdkThread thread_;  // last: stopped first, before what its work uses goes
};

}  // namespace engine
