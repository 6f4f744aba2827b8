#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ads/HouseAdSettings.h"

namespace app {

// A counted run is at most this long: over 190 days at 60 frames a second.
inline constexpr uint64_t kMaxFrames = 1'000'000'000;

// The exit code of a command line that was refused.
inline constexpr int kCommandLineErrorExit = 2;

struct LaunchOptions {
  bool headless = false;
  std::optional<uint64_t> frames;  // run this many frames, then quit
  std::optional<uint32_t> seed;    // random seed; a fresh one each start when absent
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> inputScript;  // timed taps and keys to replay
  std::optional<std::string> scene;                  // start in this scene, not the splash
  struct Screenshot {
    uint64_t frame;  // counted from 1
    std::filesystem::path file;
  };
  std::vector<Screenshot> screenshots;  // in the order given
  bool showFrameTime = false;
  engine::HouseAdSettings adverts;     // --ad-fill, --ad-delay, --ad-interval, --ads-off
  bool debugAi = false;                // draw what each NPC is thinking over it
  bool autoplay = false;               // the built-in player bot plays
  std::optional<std::string> feedUrl;  // the promotion feed's address, in place of the data file's
  bool phone = false;  // show a phone's screen: 2400×1080 at density 3, notch, touch mouse
  bool tdm = false;    // a team deathmatch straight away, the teams drawn as the line-up would
};

// The parsed options, or the exit code when parsing already answered (--help, 0) or refused
// the command line (an unknown flag, a bad number, a screenshot after the last frame:
// kCommandLineErrorExit, with a message on standard error saying what was wrong).
std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv);

}  // namespace app
