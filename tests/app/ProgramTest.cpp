#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Texture.h"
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

TEST(ProgramTest, AGameStartedInANamedSceneHasTheFirstRunValuesToo) {
  TempFolder data;
  const RunResult run =
      RunSkirmish("--headless --frames 2 --scene range --data-dir " + data.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store.Ok()) << store.Error();
  EXPECT_EQ(store.Value()->GetInt("grenadeCount"), 5);
  EXPECT_EQ(store.Value()->GetInt("gameEnvironment"), 1);
  EXPECT_EQ(store.Value()->GetString("playerName"), "Player");
}

TEST(ProgramTest, AReadOnlyStoreIsSaidOnceAndTheGamePlaysOn) {
  TempFolder data;
  {
    auto store = engine::KeyValueStore::Open(data / "store.db");
    ASSERT_TRUE(store.Ok()) << store.Error();
    ASSERT_TRUE(store.Value()->SetInt("gameCash", 7));
  }
  std::filesystem::permissions(data.path(), std::filesystem::perms::all);
  std::filesystem::permissions(data / "store.db", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
  // Root writes through any file mode, so a root run plays as nobody.
  const std::string asPlayer =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";

  const RunResult run =
      RunSkirmish("--headless --frames 60 --data-dir " + data.path().string(), asPlayer);

  EXPECT_EQ(run.exitCode, 0) << run.output;
  size_t warnings = 0;
  for (size_t at = run.output.find("progress cannot be saved"); at != std::string::npos;
       at = run.output.find("progress cannot be saved", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << run.output;
  EXPECT_EQ(run.output.find("cannot save"), std::string::npos) << run.output;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store.Ok()) << store.Error();
  EXPECT_EQ(store.Value()->GetInt("gameCash"), 7);
  EXPECT_FALSE(store.Value()->HasKey("Default")) << "the first-run values stayed in memory";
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

TEST(ProgramTest, StartsInANamedSceneAndRefusesAnUnknownOne) {
  TempFolder data;
  const std::string common = "--headless --frames 120 --data-dir " + data.path().string();
  const RunResult yard = RunSkirmish(common + " --scene test-yard");
  EXPECT_EQ(yard.exitCode, 0) << yard.output;
  const RunResult unknown = RunSkirmish(common + " --scene no-such-place");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.output.find("there is no scene \"no-such-place\""), std::string::npos)
      << unknown.output;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The quit event as the analytics file holds it, on the counted end of a run and on Ctrl-C.
TEST(ProgramTest, QuittingAppendsTheShutdownEventToTheAnalyticsFile) {
  TempFolder data;
  const std::string folder = " --data-dir " + data.path().string();
  ASSERT_EQ(RunSkirmish("--headless --frames 600" + folder).exitCode, 0);
  const RunResult interrupted =
      RunSkirmish("--headless" + folder, "timeout --preserve-status --signal INT 1");
  EXPECT_EQ(interrupted.exitCode, 0) << interrupted.output;

  const std::regex quitLine(R"(\{"event": "FORCEFULLY \.\.\. Game Shutdown at level of : 0", )"
                            R"("time": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})");
  const std::vector<std::string> lines = Lines(data / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_TRUE(std::regex_match(line, quitLine)) << line;
  }
}

TEST(ProgramTest, ABadAdvertSettingIsAClearErrorWithExitCodeTwo) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--ad-fill 1.5", "--ad-fill: expected a rate from 0 to 1, got \"1.5\""},
      {"--ad-fill half", "--ad-fill: expected a rate from 0 to 1, got \"half\""},
      {"--ad-delay -1", "--ad-delay: expected seconds from 0 to 60, got \"-1\""},
      {"--ad-interval nan", "--ad-interval: expected seconds from 0 to 3600, got \"nan\""},
  };
  for (const auto& test : cases) {
    const RunResult run = RunSkirmish(std::string("--headless --frames 1 ") + test.arguments);
    EXPECT_EQ(run.exitCode, 2) << test.arguments;
    EXPECT_NE(run.output.find(test.message), std::string::npos) << run.output;
  }
}

// The advert showcase played by touch and mouse: a rewarded video watched to its end and closed
// with the mouse pays once; the next, closed early with a finger, pays nothing. Taps on the
// video's button repeat until one finds a video loaded.
TEST(ProgramTest, ARewardedVideoPaysWhenWatchedToTheEndAndNotWhenClosedEarly) {
  TempFolder data;
  const std::string script = (data / "adverts.txt").string();
  std::ofstream(script) << "1.0 tap 640 318\n1.5 tap 640 318\n2.0 tap 640 318\n2.5 tap 640 318\n"
                           "13.5 mouse position 1216 64\n13.6 mouse down Left\n13.7 mouse up Left\n"
                           "15.0 tap 640 318\n15.5 tap 640 318\n16.0 tap 640 318\n"
                           "16.5 tap 640 318\n20.5 tap 1216 64\n";
  const RunResult run = RunSkirmish("--headless --scene ads --frames 1500 --ad-delay 0 --input " +
                                    script + " --data-dir " + data.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "HandleRewardBasedVideoStarted event received"), 2u)
      << run.output;
  EXPECT_EQ(Occurrences(run.output, "ad showcase: a reward is earned"), 1u) << run.output;
}

// The demo yard through the real renderer in an offscreen window. The graphics driver's
// own allocations are not ours to check here: leak detection is off for these runs.
engine::Texture YardScreenshot(const TempFolder& data, int frame) {
  const std::string file = (data / ("yard-" + std::to_string(frame) + ".png")).string();
  const RunResult run = RunSkirmish(
      "--scene test-yard --seed 3 --frames " + std::to_string(frame) + " --screenshot " +
          std::to_string(frame) + ":" + file + " --data-dir " + data.path().string(),
      "env SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  auto image = engine::LoadTexture(file);
  EXPECT_TRUE(image.Ok()) << image.Error();
  return image.Ok() ? image.Value() : engine::Texture{};
}

TEST(ProgramTest, DemoYardShowsSkyAboveALitFloorAndSoldiersThatMove) {
  TempFolder data;
  const engine::Texture early = YardScreenshot(data, 30);
  const engine::Texture later = YardScreenshot(data, 150);
  ASSERT_EQ(early.width, 1280);
  ASSERT_EQ(later.width, early.width);

  const engine::Vector4 sky = early.Pixel(640, 10);
  EXPECT_GT(sky.z, sky.x + 0.1f) << "the top of the frame is blue sky";
  const engine::Vector4 floor = early.Pixel(640, 650);
  EXPECT_GT(floor.x + floor.y + floor.z, 0.6f) << "the floor in front is lit";

  // The camera stands still and nothing else in the yard moves, so any change is a walking
  // soldier; the windowed loop steps by real time, so how far they walk depends on the machine.
  int changed = 0;
  for (int y = 0; y < early.height; y += 2) {
    for (int x = 0; x < early.width; x += 2) {
      const engine::Vector4 difference = early.Pixel(x, y) - later.Pixel(x, y);
      changed += glm::length(difference) > 0.1f ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 4) << "a soldier's silhouette moved between the two frames";
}

// The range through the real renderer: the sniper taken out with its number key at 0.5 s
// and aimed with the right mouse button from 2.5 s (frame 150), fully scoped a few frames on.
engine::Texture RangeSniperScreenshot(const TempFolder& data, int frame) {
  const std::string script = (data / "scope.txt").string();
  std::ofstream(script) << "0.50 key down 6\n0.60 key up 6\n2.50 mouse down Right\n";
  const std::string file = (data / ("range-" + std::to_string(frame) + ".png")).string();
  const RunResult run =
      RunSkirmish("--scene range --seed 3 --frames " + std::to_string(frame) + " --screenshot " +
                      std::to_string(frame) + ":" + file + " --input " + script + " --data-dir " +
                      data.path().string(),
                  "env SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  auto image = engine::LoadTexture(file);
  EXPECT_TRUE(image.Ok()) << image.Error();
  return image.Ok() ? image.Value() : engine::Texture{};
}

TEST(ProgramTest, TheSnipersScopeBlacksOutTheScreensSidesAroundItsLens) {
  TempFolder data;
  const engine::Texture atHip = RangeSniperScreenshot(data, 140);
  const engine::Texture scoped = RangeSniperScreenshot(data, 200);
  ASSERT_EQ(atHip.width, 1280);
  ASSERT_EQ(scoped.width, atHip.width);
  const auto brightness = [](engine::Vector4 pixel) { return pixel.x + pixel.y + pixel.z; };

  // The outermost columns, clear of the on-screen controls, top to bottom.
  int darkAtHip = 0;
  for (const int x : {3, scoped.width - 4}) {
    for (int y = 20; y < scoped.height - 20; y += 50) {
      EXPECT_LT(brightness(scoped.Pixel(x, y)), 0.03f) << x << ", " << y;
      darkAtHip += brightness(atHip.Pixel(x, y)) < 0.03f ? 1 : 0;
    }
  }
  EXPECT_EQ(darkAtHip, 0) << "the black comes with the scope";
  // Through the lens, between the reticle's lines, the range is seen lit.
  EXPECT_GT(brightness(scoped.Pixel(700, 300)), 0.3f);
}

TEST(ProgramTest, BadFlagsAreRefusedAndHelpListsTheFlags) {
  EXPECT_NE(RunSkirmish("--frames many").exitCode, 0);
  EXPECT_NE(RunSkirmish("--no-such-flag").exitCode, 0);
  EXPECT_NE(RunSkirmish("--headless --input /no/such/script").exitCode, 0);
  EXPECT_NE(RunSkirmish("--headless --screenshot 0:x.png").exitCode, 0);
  EXPECT_NE(RunSkirmish("--headless --screenshot shot.png").exitCode, 0);
  const RunResult help = RunSkirmish("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--input", "--scene",
                           "--screenshot", "--fps"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
