#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/storage/KeyValueStore.h"

namespace {

using testing_support::TempFolder;

struct RunResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// Runs the real program with the given arguments (no shell words in them).
RunResult RunSkirmish(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + " " + std::string(SKIRMISH_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t count = fread(buffer, 1, sizeof buffer, pipe)) {
    output.append(buffer, count);
  }
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(ProgramTest, FirstRunWritesTheDefaultsAndLaterRunsKeepChanges) {
  TempFolder data;
  const std::string arguments =
      "--headless --frames 600 --seed 1 --data-dir " + data.path().string();
  ASSERT_EQ(RunSkirmish(arguments).exitCode, 0);
  {
    auto store = engine::KeyValueStore::Open(data / "store.db");
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("gameCash"), 1500);
    EXPECT_EQ(store.Value()->GetString("playerName"), "Player");
    ASSERT_TRUE(store.Value()->SetInt("gameCash", 0));
  }
  const RunResult second = RunSkirmish(arguments);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store.Ok());
  EXPECT_EQ(store.Value()->GetInt("gameCash"), 0);
}

TEST(ProgramTest, UnwritableDataFolderIsAClearErrorAndAFailingExit) {
  TempFolder scratch;
  std::ofstream(scratch / "plain-file") << "not a folder";
  const RunResult run =
      RunSkirmish("--headless --frames 1 --data-dir " + (scratch / "plain-file" / "data").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot create the data folder"), std::string::npos) << run.output;
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndSuggestsHeadless) {
  TempFolder data;
  const RunResult run = RunSkirmish("--frames 1 --data-dir " + data.path().string(),
                                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("no display found; run with --headless"), std::string::npos)
      << run.output;
}

TEST(ProgramTest, BadFlagsAreRefusedAndHelpListsTheFlags) {
  EXPECT_NE(RunSkirmish("--frames many").exitCode, 0);
  EXPECT_NE(RunSkirmish("--no-such-flag").exitCode, 0);
  EXPECT_NE(RunSkirmish("--headless --input /no/such/script").exitCode, 0);
  const RunResult help = RunSkirmish("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--input"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
