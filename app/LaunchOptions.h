#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/ads/HouseAdSettings.h"

namespace app {

struct LaunchOptions {
  bool headless = false;
  std::optional<uint64_t> frames;  // run this many frames, then quit
  std::optional<uint32_t> seed;    // random seed; a fresh one each start when absent
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> inputScript;  // timed taps and keys to replay
  std::optional<std::string> scene;                  // start in this scene, not the splash
  struct Screenshot {
    uint64_t frame;
    std::filesystem::path file;
  };
  std::optional<Screenshot> screenshot;
  bool showFrameTime = false;
  engine::HouseAdSettings adverts;  // --ad-fill, --ad-delay, --ad-interval, --ads-off
};

// The parsed options, or the exit code when parsing already answered (--help)
// or failed (an unknown flag, a bad number).
std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv);

}  // namespace app
