/*
 * Turns the command line into a LaunchOptions, or into an exit code when the program should stop
 * there. CLI11 validators look at the raw text of one flag at a time during the parse; then the
 * screenshot texts are split and held against the other flags, and the advert numbers are
 * converted last. A refusal at any of these stages is thrown as a kind of CLI::ParseError, so a
 * single handler prints the message and picks the exit code.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AdvertFlags.h"
#include "content/scenes/SceneList.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Scenes.h"

namespace app {
namespace {

// Gives the number only if all of the text is one, from low to high with both ends included. For
// an unsigned type from_chars takes no sign and no leading space, so "-5", "+5" and " 5" fail, as
// do an empty text and a number too big for 64 bits; "12x" fails because parsing stops before the
// end.
std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t low, uint64_t high) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string ExpectedWholeNumber(std::string_view text, uint64_t low, uint64_t high) {
  return fmt::format("expected a whole number from {} to {}, got \"{}\"", low, high,
                     engine::PrintableText(text));
}

// Checks the text before CLI11 converts it, which would wrap "-5" round to 2^64 - 5.
CLI::Validator WholeNumberFrom(uint64_t low, uint64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        // CLI11 reads an empty string as a pass and any other as the error message. The test is
        // whether a number was found, not what it is, so 0 passes where low is 0.
        return WholeNumber(text, low, high) ? std::string() : ExpectedWholeNumber(text, low, high);
      },
      "");
}

// The same as CLI::ExistingFile, without its name in the help's argument kind ("FILE:FILE").
CLI::Validator ExistingFile() {
  // Works on a copy, as CLI::ExistingFile is one object shared by all users of the library.
  CLI::Validator existing = CLI::ExistingFile;
  existing.description("");
  return existing;
}

// Fills a throwaway registry through the same RegisterScenes that RunGame calls on the world's
// registry, so a name accepted here is one that LoadFirstScene can look up, and a new scene needs
// no change in this file.
std::vector<std::string> SceneNames() {
  engine::SceneRegistry scenes;
  content::RegisterScenes(scenes);
  std::vector<std::string> names;
  for (const engine::SceneEntry& scene : scenes.entries()) {
    names.push_back(scene.name);
  }
  return names;
}

// The promotion feed comes from a web server or, for local tests, a file.
CLI::Validator FeedAddress() {
  return CLI::Validator(
      [](const std::string& url) -> std::string {
        for (const std::string_view scheme : {"http://", "https://", "file://"}) {
          if (url.starts_with(scheme) && url.size() > scheme.size()) {
            return {};
          }
        }
        return "an http://, https:// or file:// address is needed, not \"" + url + "\"";
      },
      "URL");
}

CLI::Validator SceneName(const std::vector<std::string>& names) {
  // The lambda holds its own copy of the names, so the validator does not depend on the caller's
  // vector. The match is exact, capitals and spaces included.
  return CLI::Validator(
      [names](std::string& name) {
        return std::ranges::find(names, name) != names.end()
                   ? std::string()
                   : fmt::format("there is no scene \"{}\" (the scenes are {})",
                                 engine::PrintableText(name), fmt::join(names, ", "));
      },
      "");
}

// "FRAME:FILE", the frame counted from 1.
LaunchOptions::Screenshot ParseScreenshot(const std::string& text) {
  // Only the first colon splits the text, so the file name may hold others: "12:shots:a.png" is
  // frame 12 and file "shots:a.png".
  const size_t colon = text.find(':');
  const std::optional<uint64_t> frame =
      colon == std::string::npos
          ? std::nullopt
          : WholeNumber(std::string_view(text).substr(0, colon), 1, kMaxFrames);
  // Without a colon there is no frame, so the first test decides and colon + 1, which would wrap
  // round to 0, is not reached. "12:" is refused by the second test, as no file name follows.
  if (!frame || colon + 1 == text.size()) {
    throw CLI::ValidationError(
        "--screenshot",
        fmt::format("expected FRAME:FILE, FRAME a whole number from 1 to {}, got \"{}\"",
                    kMaxFrames, engine::PrintableText(text)));
  }
  return {*frame, text.substr(colon + 1)};
}

// What no single flag can see wrong on its own.
void CheckScreenshots(const LaunchOptions& options) {
  // Called after the whole parse, because --headless and --frames may stand after --screenshot on
  // the command line.
  if (options.screenshots.empty()) {
    return;
  }
  if (options.headless) {
    throw CLI::ValidationError("--screenshot",
                               "a headless run draws no image (SDL_VIDEODRIVER=offscreen draws one "
                               "without a display)");
  }
  for (const LaunchOptions::Screenshot& screenshot : options.screenshots) {
    // Frames count from 1, so with --frames 10 a screenshot of frame 10 passes and one of frame 11
    // is refused; with --frames 0 any screenshot is refused.
    if (options.frames && screenshot.frame > *options.frames) {
      throw CLI::ValidationError("--screenshot",
                                 fmt::format("frame {} comes after the last frame (--frames {})",
                                             screenshot.frame, *options.frames));
    }
  }
}

}  // namespace

std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv) {
  LaunchOptions options;
  CLI::App cli{"Skirmish: a first-person shooter of career missions and team deathmatches.",
               "skirmish"};
  const std::vector<std::string> scenes = SceneNames();
  cli.set_version_flag("--version", std::string("skirmish ") + SKIRMISH_VERSION,
                       "Print the version and quit");
  // Kept so that --phone can exclude it below: a phone's screen needs a window, and CLI11 refuses
  // the two flags together.
  CLI::Option* headless =
      cli.add_flag("--headless", options.headless, "Run without window or sound");
  cli.add_option("--frames", options.frames,
                 fmt::format("Run this many frames (0 to {}), then quit cleanly", kMaxFrames))
      ->type_name("N")
      ->check(WholeNumberFrom(0, kMaxFrames));
  // The seed is stored in 32 bits but checked as 64, so 4294967295 passes and 4294967296 is
  // refused with the range in the message.
  constexpr uint64_t kMaxSeed = std::numeric_limits<uint32_t>::max();
  cli.add_option(
         "--seed", options.seed,
         fmt::format("Seed of the random generator (0 to {}), for repeatable runs", kMaxSeed))
      ->type_name("N")
      ->check(WholeNumberFrom(0, kMaxSeed));
  cli.add_option("--data-dir", options.dataDir,
                 "Folder of the player's saved data (default: $XDG_DATA_HOME/skirmish)")
      ->type_name("DIR");
  cli.add_option("--input", options.inputScript,
                 "Replay a script of timed keys, taps and drags (format: "
                 "engine/input/InputScript.h)")
      ->type_name("FILE")
      ->check(ExistingFile());
  cli.add_option(
         "--scene", options.scene,
         fmt::format("Start in this scene instead of the splash: {}", fmt::join(scenes, ", ")))
      ->type_name("NAME")
      ->check(SceneName(scenes));
  // CLI11 gathers the raw texts here, and they are split only after the parse, in the order given.
  std::vector<std::string> screenshots;
  cli.add_option("--screenshot", screenshots,
                 "Save frame FRAME (counted from 1) as a PNG file; repeat for more frames")
      ->type_name("FRAME:FILE");
  cli.add_flag("--fps", options.showFrameTime, "Show the frame time on screen");
  cli.add_flag("--phone", options.phone,
               "Show a phone's screen: 2400x1080 scaled to fit, pixel density 3, a notch, the "
               "mouse as a finger, 60 frames a second")
      ->excludes(headless);
  const AdvertFlags adverts(cli);
  // NPC debugging and the player bot.
  cli.add_flag("--debug-ai", options.debugAi,
               "Draw each NPC's mode, target and last reasons over its head and its path on the "
               "ground");
  cli.add_flag("--autoplay", options.autoplay,
               "A built-in player bot plays, through the on-screen controls");
  cli.add_option("--feed-url", options.feedUrl,
                 "Address of the promotion feed (default: content/data/promotion.json's)")
      ->type_name("URL")
      ->check(FeedAddress());
  cli.add_flag("--tdm", options.tdm,
               "Start a team deathmatch straight away, on the stored map or the --scene given, "
               "the teams drawn as the line-up draws them");
  // Help and the version also leave parse() as exceptions, with exit code 0, so the steps after it
  // are skipped and the caller gets 0 instead of options. Those steps stay inside the try because
  // they throw the same family of errors; whatever non-zero code an error carries, the caller sees
  // kCommandLineErrorExit.
  try {
    cli.parse(argc, argv);
    for (const std::string& screenshot : screenshots) {
      options.screenshots.push_back(ParseScreenshot(screenshot));
    }
    CheckScreenshots(options);
    options.adverts = adverts.Settings();
  } catch (const CLI::ParseError& error) {
    // Help goes to standard output; a refusal, with what was wrong, to standard error.
    return cli.exit(error) == 0 ? 0 : kCommandLineErrorExit;
  }
  return options;
}

}  // namespace app
