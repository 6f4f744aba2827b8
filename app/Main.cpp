/*
 * Parses the command line, then exits with its code or runs the game.
 */
#include "app/GameRun.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
  auto parsed = app::ParseCommandLine(argc, argv);
  if (const int* exitCode = std::get_if<int>(&parsed)) {
    return *exitCode;
  }
  return app::RunGame(std::get<app::LaunchOptions>(parsed));
}
