#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include "app/AdvertFlags.h"

namespace app {
namespace {

// "FRAME:FILE", the frame counted from 1.
LaunchOptions::Screenshot ParseScreenshot(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw CLI::ValidationError("--screenshot", "expected FRAME:FILE, got " + text);
  }
  uint64_t frame = 0;
  if (!CLI::detail::lexical_cast(text.substr(0, colon), frame) || frame == 0) {
    throw CLI::ValidationError("--screenshot", "the frame must be a whole number from 1");
  }
  return {frame, text.substr(colon + 1)};
}

}  // namespace

std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv) {
  LaunchOptions options;
  CLI::App cli{"Skirmish: a first-person shooter of career missions and team deathmatches.",
               "skirmish"};
  cli.add_flag("--headless", options.headless, "Run without window or sound");
  cli.add_option("--frames", options.frames, "Run this many frames, then quit cleanly");
  cli.add_option("--seed", options.seed, "Seed of the random generator, for repeatable runs");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder of the player's saved data (default: $XDG_DATA_HOME/skirmish)");
  cli.add_option("--input", options.inputScript, "Replay a script of timed keys, taps and drags")
      ->check(CLI::ExistingFile);
  cli.add_option("--scene", options.scene, "Start in this scene (e.g. test-yard)");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "Save frame FRAME as a PNG file: FRAME:FILE");
  cli.add_flag("--fps", options.showFrameTime, "Show the frame time on screen");
  const AdvertFlags adverts(cli);
  try {
    cli.parse(argc, argv);
    if (!screenshot.empty()) {
      options.screenshot = ParseScreenshot(screenshot);
    }
    options.adverts = adverts.Settings();
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  return options;
}

}  // namespace app
