#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

namespace testing_support {

// An advert network for tests, behind the real SDK and its thread: it fills or not as told,
// takes the delay it is told, records what was asked of it, and its full-screen views report
// a script of events as soon as they start, so a test can have the SDK send them in any order.
class ScriptedAdNetwork : public engine::AdNetwork {
 public:
  std::atomic<bool> fills = true;
  std::atomic<double> delaySeconds = 0.0;
  // What a full-screen view reports when it starts; without Closed it stays on screen.
  std::vector<engine::AdViewEvent> script = {engine::AdViewEvent::Opened,
                                             engine::AdViewEvent::Closed};

  // Ad unit ids, in the order loads were asked for (main thread) and answered (SDK thread).
  std::vector<std::string> Requests() const { return Read(requests_); }
  std::vector<std::string> Fills() const { return Read(fills_); }
  int Count(const std::vector<std::string>& ids, const std::string& id) const {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }

  double LoadDelaySeconds(const engine::AdSlot& slot) override {
    Note(requests_, slot.adUnitId);
    return delaySeconds;
  }
  engine::AdFill Fill(const engine::AdSlot& slot) override {
    Note(fills_, slot.adUnitId);
    return fills ? engine::AdFill::Filled(0, false) : engine::AdFill::Failure("no fill today");
  }
  bool MayShow(engine::AdFormat /*format*/, double /*realSeconds*/) const override { return true; }
  engine::Handle<engine::AdView> MakeView(engine::Node& parent, const engine::AdSlot& /*slot*/,
                                          const engine::AdFill& /*fill*/) override {
    auto& view = parent.world().CreateNode("ScriptedAdvert", &parent).AddComponent<View>();
    view.script = script;
    return &view;
  }

  // Installs a scripted network in the world's SDK and gives it back.
  static ScriptedAdNetwork& InstallIn(engine::World& world) {
    auto network = std::make_unique<ScriptedAdNetwork>();
    ScriptedAdNetwork& installed = *network;
    engine::AdsSdk::Install(world, std::move(network));
    return installed;
  }

  class View : public engine::AdView {
   public:
    std::vector<engine::AdViewEvent> script;
    using AdView::Report;

   protected:
    void Start() override {
      for (engine::AdViewEvent event : script) {
        Report(event);
      }
    }
  };

 private:
  void Note(std::vector<std::string>& list, const std::string& id) {
    std::lock_guard lock(mutex_);
    list.push_back(id);
  }
  std::vector<std::string> Read(const std::vector<std::string>& list) const {
    std::lock_guard lock(mutex_);
    return list;
  }

  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::string> fills_;
};

// Lets the SDK's thread finish what is due and delivers what it posted, a few rounds over, as
// one round's events may ask for more (a closed video requests the next).
inline void SettleAdverts(engine::World& world, int rounds = 4) {
  for (int round = 0; round < rounds; ++round) {
    EXPECT_TRUE(engine::AdsSdk::Of(world).WaitUntilIdle());
    world.Step(1.0 / 60.0);
  }
}

}  // namespace testing_support
