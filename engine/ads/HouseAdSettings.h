#pragma once

#include <cstdint>

namespace engine {

// How our own advert network behaves. The first four are the command line's (--ad-fill,
// --ad-delay, --ad-interval, --ads-off), for players, tests and measurement.
struct HouseAdSettings {
  double fillRate = 1.0;          // [0, 1]: the share of loads answered with an advert
  double loadDelaySeconds = 0.4;  // real seconds each load takes, [0, kMaxLoadDelaySeconds]
  // Real seconds from one interstitial shown to the next at the least; inside the interval an
  // interstitial reads as not loaded. [0, kMaxIntervalSeconds]
  double interstitialIntervalSeconds = 45.0;
  bool enabled = true;  // false: every load fails, saying adverts are turned off
  uint32_t seed = 0;    // which loads fill and which advert each shows

  // The adverts on screen, unscaled seconds.
  double closeButtonDelaySeconds = 3.0;  // before a full-screen advert can be closed
  double videoSeconds = 10.0;            // a rewarded video's length: watched to here, it pays

  static constexpr double kMaxLoadDelaySeconds = 60.0;
  static constexpr double kMaxIntervalSeconds = 3600.0;
};

}  // namespace engine
