#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

namespace app {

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
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  return options;
}

}  // namespace app
