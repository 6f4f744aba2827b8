#include "content/sounds/UiSounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/Random.h"

namespace content {

engine::AudioClipRef MakeButtonClick() {
  constexpr int kSampleRate = 22050;
  constexpr double kLengthSeconds = 0.045;
  constexpr double kToneHz = 1750.0;
  constexpr double kDecayPerSecond = 90.0;  // fast fall-off makes it a tick, not a beep
  const int count = static_cast<int>(kSampleRate * kLengthSeconds);

  // A fixed seed keeps the click the same on every start.
  engine::Random noise(7);
  std::vector<float> samples(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double envelope = std::exp(-kDecayPerSecond * t);
    const double tone = std::sin(2.0 * std::numbers::pi * kToneHz * t);
    // A burst of noise in the first milliseconds gives the attack its edge.
    const double attack = t < 0.004 ? noise.Range(-1.0f, 1.0f) * (1.0 - t / 0.004) : 0.0;
    samples[i] = static_cast<float>(0.6 * envelope * (0.8 * tone + 0.35 * attack));
  }
  return std::make_shared<engine::AudioClip>("ui_click", std::move(samples), kSampleRate);
}

}  // namespace content
