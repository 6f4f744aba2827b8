/*
 * Keeps one SDK in each world's services, made on first use, and puts filled adverts on screen for
 * the ad units. Control starts on the main thread, initialisation completes on the SDK's thread,
 * and views are built on the main thread under one overlay node. A network has to be installed
 * before anything asks for the SDK, since that first request settles which network it has.
 */
#include "engine/ads/AdsSdk.h"

#include <cassert>
#include <utility>

#include "engine/ads/AdRewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Stands in for the network until one is installed: every load fails, saying why.
class NoAdNetwork : public AdNetwork {
 public:
  double LoadDelaySeconds(const AdSlot& /*slot*/) override { return 0.0; }
  AdFill Fill(const AdSlot& /*slot*/) override {
    return AdFill::Failure("no advert network is installed");
  }
  bool MayShow(AdFormat /*format*/, double /*realSeconds*/) const override { return false; }
  Handle<AdView> MakeView(Node& /*parent*/, const AdSlot& /*slot*/,
                          const AdFill& /*fill*/) override {
    return {};
  }
};

}  // namespace

AdsSdk::AdsSdk(World& world, std::unique_ptr<AdNetwork> network)
    : world_(world), network_(std::move(network)), self_(this) {
  assert(network_ != nullptr && "AdsSdk: give it a network");
}

AdsSdk::~AdsSdk() = default;

AdsSdk& AdsSdk::Of(World& world) {
  if (AdsSdk* sdk = world.services().Find<AdsSdk>()) {
    return *sdk;
  }
  return world.services().Provide(std::make_unique<AdsSdk>(world, std::make_unique<NoAdNetwork>()));
}

AdsSdk& AdsSdk::Install(World& world, std::unique_ptr<AdNetwork> network) {
  // Of() creates an SDK with the failing network when it finds none, so even one earlier lookup
  // trips this check.
  assert(world.services().Find<AdsSdk>() == nullptr &&
         "AdsSdk::Install: the world's SDK is already in use; install the network first");
  return world.services().Provide(std::make_unique<AdsSdk>(world, std::move(network)));
}

void AdsSdk::Initialize(std::string applicationId, std::function<void()> onInitialized) {
  if (applicationId.empty()) {
    Log::Warning("adverts: the SDK is initialised without an application id");
  }
  // The work captures this without a handle; that holds because thread_ is the last member and so
  // is destroyed before initialized_ and the rest.
  thread_.Post([this, done = std::move(onInitialized)] {
    initialized_ = true;
    if (done) {
      done();
    }
  });
}

AdRewardedVideo& AdsSdk::rewardedVideo() {
  if (rewardedVideo_ == nullptr) {
    rewardedVideo_ = std::make_unique<AdRewardedVideo>(*this);
  }
  return *rewardedVideo_;
}

Node& AdsSdk::OverlayRoot() {
  if (Node* root = overlayRoot_.Live()) {
    return *root;
  }
  Node& root = world_.CreateNode("Adverts");
  world_.KeepAcrossLoads(root);
  overlayRoot_ = root;
  return root;
}

Handle<AdView> AdsSdk::Present(const AdSlot& slot, const AdFill& fill,
                               std::function<void(AdViewEvent)> report) {
  Node& root = OverlayRoot();
  Handle<AdView> view;
  {
    // The scope holds back the view's waking until both fields are set: OnEnable reads fullScreen
    // to decide on the takeover, and would leave the game running if it ran inside MakeView.
    World::BuildScope scope(world_);
    view = network_->MakeView(root, slot, fill);
    if (AdView* made = view.Get()) {
      made->report = std::move(report);
      made->fullScreen = slot.format != AdFormat::Banner;
    }
  }
  if (slot.format != AdFormat::Banner) {
    // Nothing has to reset this on closing, as the handle stops being live once the view is
    // destroyed.
    fullScreen_ = view;
  }
  return view;
}

}  // namespace engine
