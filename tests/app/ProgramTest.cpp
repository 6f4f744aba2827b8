#include <cstdio>
#include <filesystem>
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
  std::string output;  // standard output and standard error together, or standard error alone
};

enum class Streams { Both, ErrorsOnly };

// Runs the real program with the given arguments (no shell words in them).
RunResult RunSkirmish(const std::string& arguments, const std::string& environment = "",
                      Streams streams = Streams::Both) {
  const std::string command = environment + " " + std::string(SKIRMISH_BINARY) + " " + arguments +
                              (streams == Streams::Both ? " 2>&1" : " 2>&1 >/dev/null");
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

// A real GL context without a display. Leaks are checked in these runs too: a sanitizer
// build of the game keeps the graphics driver loaded, so its memory is not reported.
constexpr const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0";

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

// The built-in player bot plays the first career level from a fresh store and wins it: the
// reward is paid and the second level unlocked. Seeded, so every run plays the same battle.
TEST(ProgramTest, TheAutoplayBotWinsTheFirstLevelFromAFreshStore) {
  TempFolder data;
  const RunResult run = RunSkirmish(
      "--headless --autoplay --scene \"Gameplay 1\" --seed 1 "
      "--frames 3600 --data-dir " +
      data.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store.Ok()) << store.Error();
  EXPECT_EQ(store.Value()->GetInt("gameLevel2"), 1) << run.output;
  EXPECT_GT(store.Value()->GetInt("gameCash"), 1500)
      << "the level's reward on top of the first-run cash";
  EXPECT_GT(store.Value()->GetInt("totalKills"), 0);
}

// From the splash through the menus' real buttons (Play, career, the first map, the highest open
// level, Next) into the first level, which the bot wins: the whole first run of a newcomer.
TEST(ProgramTest, TheAutoplayBotGoesFromTheSplashThroughTheMenusAndWinsTheFirstLevel) {
  TempFolder data;
  const RunResult run = RunSkirmish("--headless --autoplay --seed 1 --frames 5400 --data-dir " +
                                    data.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store.Ok()) << store.Error();
  EXPECT_EQ(store.Value()->GetInt("gameMode"), 0) << "career chosen in the menus";
  EXPECT_EQ(store.Value()->GetInt("gameLevel2"), 1) << run.output;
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

TEST(ProgramTest, StartsInANamedScene) {
  TempFolder data;
  const RunResult yard =
      RunSkirmish("--headless --frames 120 --scene test-yard --data-dir " + data.path().string());
  EXPECT_EQ(yard.exitCode, 0) << yard.output;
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

// Saves the given frames in one run, the last of them its last frame, and loads them back.
std::vector<engine::Texture> Screenshots(const TempFolder& data, const std::string& arguments,
                                         const std::vector<int>& frames) {
  std::string screenshots;
  std::vector<std::string> files;
  for (const int frame : frames) {
    files.push_back((data / ("frame-" + std::to_string(frame) + ".png")).string());
    screenshots += " --screenshot " + std::to_string(frame) + ":" + files.back();
  }
  const RunResult run = RunSkirmish(arguments + " --frames " + std::to_string(frames.back()) +
                                        screenshots + " --data-dir " + data.path().string(),
                                    kOffscreen);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<engine::Texture> images;
  for (const std::string& file : files) {
    auto image = engine::LoadTexture(file);
    EXPECT_TRUE(image.Ok()) << image.Error();
    images.push_back(image.Ok() ? image.Value() : engine::Texture{});
  }
  return images;
}

// The demo yard through the real renderer in an offscreen window.
TEST(ProgramTest, DemoYardShowsSkyAboveALitFloorAndSoldiersThatMove) {
  TempFolder data;
  const std::vector<engine::Texture> frames =
      Screenshots(data, "--scene test-yard --seed 3", {30, 150});
  const engine::Texture& early = frames[0];
  const engine::Texture& later = frames[1];
  ASSERT_EQ(early.width, 1280);
  ASSERT_EQ(later.width, early.width);

  const engine::Vector4 sky = early.Pixel(640, 10);
  EXPECT_GT(sky.z, sky.x + 0.1f) << "the top of the frame is blue sky";
  const engine::Vector4 floor = early.Pixel(640, 650);
  EXPECT_GT(floor.x + floor.y + floor.z, 0.6f) << "the floor in front is lit";

  // The camera stands still and nothing else in the yard moves, so any change is a walking
  // soldier.
  int changed = 0;
  for (int y = 0; y < early.height; y += 2) {
    for (int x = 0; x < early.width; x += 2) {
      const engine::Vector4 difference = early.Pixel(x, y) - later.Pixel(x, y);
      changed += glm::length(difference) > 0.1f ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 4) << "a soldier's silhouette moved between the two frames";
}

// The same battle drawn twice, with and without --debug-ai: the overlay's text and lines are
// what differ, and only above the ground's horizon line do the NPCs' texts go.
TEST(ProgramTest, DebugAiDrawsWhatTheNpcsThinkIntoTheView) {
  TempFolder plainData;
  TempFolder debugData;
  const engine::Texture plain = Screenshots(plainData, "--scene npc-yard --seed 2", {90})[0];
  const engine::Texture debug =
      Screenshots(debugData, "--scene npc-yard --seed 2 --debug-ai", {90})[0];
  ASSERT_EQ(plain.width, 1280);
  ASSERT_EQ(debug.width, plain.width);
  int changed = 0;
  for (int y = 0; y < plain.height; y += 2) {
    for (int x = 0; x < plain.width; x += 2) {
      changed += glm::length(plain.Pixel(x, y) - debug.Pixel(x, y)) > 0.1f ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 300) << "the NPCs' lines of text";
}

// The range through the real renderer: the sniper taken out with its number key at 0.5 s
// and aimed with the right mouse button from 2.5 s (frame 150), fully scoped a few frames on.
TEST(ProgramTest, TheSnipersScopeBlacksOutTheScreensSidesAroundItsLens) {
  TempFolder data;
  const std::string script = (data / "scope.txt").string();
  std::ofstream(script) << "0.50 key down 6\n0.60 key up 6\n2.50 mouse down Right\n";
  const std::vector<engine::Texture> frames =
      Screenshots(data, "--scene range --seed 3 --input " + script, {140, 200});
  const engine::Texture& atHip = frames[0];
  const engine::Texture& scoped = frames[1];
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

TEST(ProgramTest, AScreenshotThatCannotBeWrittenSaysWhyAndEndsTheRunInFailure) {
  TempFolder data;
  const std::string unwritable = (data / "no-folder" / "shot.png").string();
  const RunResult run = RunSkirmish("--scene range --frames 60 --screenshot 10:" + unwritable +
                                        " --screenshot 20:" + (data / "later.png").string() +
                                        " --data-dir " + data.path().string(),
                                    kOffscreen);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot write " + unwritable + ": No such file or directory"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(data / "later.png")) << "the run stopped at frame 10";
}

TEST(ProgramTest, ABinaryInputScriptsErrorShowsItsBytes) {
  TempFolder data;
  std::ofstream(data / "binary", std::ios::binary) << std::string(
      "\x7f"
      "ELF\x02\x01\0\0 1",
      10);
  const RunResult run = RunSkirmish("--headless --frames 1 --input " + (data / "binary").string() +
                                    " --data-dir " + data.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(R"(:1: a line starts with its time in seconds (0 or more), not )"
                            R"("\x7fELF\x02\x01\x00\x00")"),
            std::string::npos)
      << run.output;
}

// Each refusal comes before anything runs (a flag taken wrongly could run for ever, or open a
// window), on standard error, with exit code 2.
TEST(ProgramTest, BadFlagsAreRefusedSayingWhatIsAccepted) {
  TempFolder data;
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--frames -5", R"(--frames: expected a whole number from 0 to 1000000000, got "-5")"},
      {"--frames 1000000001",
       R"(--frames: expected a whole number from 0 to 1000000000, got "1000000001")"},
      {"--frames many", R"(--frames: expected a whole number from 0 to 1000000000, got "many")"},
      {"--seed -1", R"(--seed: expected a whole number from 0 to 4294967295, got "-1")"},
      {"--no-such-flag", "--no-such-flag"},
      {"--input /no/such/script", "--input: File does not exist: /no/such/script"},
      {"--screenshot 0:x.png",
       "--screenshot: expected FRAME:FILE, FRAME a whole number from 1 to 1000000000, got "
       "\"0:x.png\""},
      {"--screenshot shot.png",
       "--screenshot: expected FRAME:FILE, FRAME a whole number from 1 to 1000000000, got "
       "\"shot.png\""},
      {"--frames 30 --screenshot 10:a.png --screenshot 31:b.png",
       "--screenshot: frame 31 comes after the last frame (--frames 30)"},
      {"--headless --screenshot 1:a.png", "--screenshot: a headless run draws no image"},
      {"--scene no-such-place",
       "--scene: there is no scene \"no-such-place\" (the scenes are Splash, main-menu, Gameplay "
       "1, "
       "Gameplay 2, Gameplay 3, test-yard, range, ui-gallery, ads, npc-yard)"},
  };
  for (const auto& testCase : cases) {
    const RunResult run = RunSkirmish(testCase.arguments + " --data-dir " + data.path().string(),
                                      std::string("timeout 60 ") + kOffscreen, Streams::ErrorsOnly);
    EXPECT_EQ(run.exitCode, 2) << testCase.arguments;
    EXPECT_NE(run.output.find(testCase.message), std::string::npos)
        << testCase.arguments << ": " << run.output;
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "no run started";
}

TEST(ProgramTest, HelpNamesEachFlagsArgumentAndTheScenes) {
  const RunResult help = RunSkirmish("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag :
       {"--headless", "--frames N ", "--seed N ", "--data-dir DIR ", "--input FILE ",
        "--scene NAME ", "--screenshot FRAME:FILE ", "--fps",
        "Splash, main-menu, Gameplay 1, Gameplay 2, Gameplay 3, test-yard, range, "
        "ui-gallery, ads, npc-yard"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag << " in\n" << help.output;
  }
  EXPECT_EQ(RunSkirmish("--help", "", Streams::ErrorsOnly).output, "") << "help goes to stdout";
}

}  // namespace
