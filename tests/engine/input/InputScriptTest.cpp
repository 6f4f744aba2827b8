/*
 * Checks that script text turns into the right timed input events, or into one exact error
 * message. The tests go through InputScript::Parse for text and InputScript::Load for files, and
 * both return a Result that has to be tested before its value or error is read. Two Describe
 * overloads flatten events into short strings, so a table row can state its expected events as
 * plain text.
 */
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/Overloaded.h"

namespace engine {
namespace {

// One line per event, so a table can say what a script line turns into.
std::string Describe(const ScriptedEvent& scripted) {
  // The g format drops trailing zeros and keeps six significant digits: 0.50 prints as 0.5, and 1
  // + 1/60 as 1.01667. The expected strings depend on this rounding.
  const std::string time = fmt::format("{:g}", scripted.timeSeconds);
  // Overloaded merges the lambdas into one visitor. A lambda naming the exact event type wins over
  // the generic one at the end, so only event types without their own lambda come out as "other".
  return std::visit(
      Overloaded{
          [&](const KeyEvent& e) {
            return fmt::format("{} key {} {}", time, KeyName(e.key), e.pressed ? "down" : "up");
          },
          [&](const MouseButtonEvent& e) {
            return fmt::format("{} button {} {}", time, static_cast<int>(e.button),
                               e.pressed ? "down" : "up");
          },
          [&](const MouseMotionEvent& e) {
            // A motion event with a position prints where the pointer is. Without one, only the
            // relative step is known.
            return e.position
                       ? fmt::format("{} pointer at {:g} {:g}", time, e.position->x, e.position->y)
                       : fmt::format("{} pointer by {:g} {:g}", time, e.delta.x, e.delta.y);
          },
          [&](const MouseWheelEvent& e) { return fmt::format("{} wheel {:g}", time, e.notches.y); },
          [&](const FingerEvent& e) {
            // Indexed by the enum's number, so the words must stay in the order of the
            // FingerAction values.
            constexpr const char* kActions[] = {"down", "move", "up", "cancel"};
            return fmt::format("{} finger {} {} {:g} {:g}", time, e.fingerId,
                               kActions[static_cast<int>(e.action)], e.position.x, e.position.y);
          },
          [&](const TextEvent& e) { return fmt::format("{} text [{}]", time, e.text); },
          [&](const auto&) { return time + " other"; }},
      scripted.event);
}

std::vector<std::string> Describe(const InputScript& script) {
  std::vector<std::string> lines;
  for (const ScriptedEvent& event : script.events()) {
    lines.push_back(Describe(event));
  }
  return lines;
}

struct GoodLine {
  std::string line;
  std::vector<std::string> events;
};

// A tap becomes a down and an up at the same time, under id 1000, the first number above the 0 to
// 999 a script may name itself. Return is read as Enter, a carriage return at the line's end is
// dropped, and a comment or an empty line gives no events.
TEST(InputScriptTest, ParsesEachKindOfLine) {
  const std::vector<GoodLine> cases = {
      {"0.50 key down W", {"0.5 key W down"}},
      {"1.2 key up leftshift", {"1.2 key LeftShift up"}},
      {"0 key down Return", {"0 key Enter down"}},
      {"0.3 mouse move 10 -4", {"0.3 pointer by 10 -4"}},
      {"0.3 mouse position 640 360", {"0.3 pointer at 640 360"}},
      {"0.4 mouse down right", {"0.4 button 1 down"}},
      {"0.6 mouse wheel -1.5", {"0.6 wheel -1.5"}},
      {"0.8 tap 640 360", {"0.8 finger 1000 down 640 360", "0.8 finger 1000 up 640 360"}},
      {"2 finger down 1 200 500", {"2 finger 1 down 200 500"}},
      {"2 finger move 1 210 490", {"2 finger 1 move 210 490"}},
      {"2 finger up 1 210 490", {"2 finger 1 up 210 490"}},
      {"2.5 text \"abc\"", {"2.5 text [abc]"}},
      {"2.5 text \"say \\\"hi\\\" # not a comment\"  # a comment",
       {"2.5 text [say \"hi\" # not a comment]"}},
      {"  1 key down Space   # trailing comment\r", {"1 key Space down"}},
      {"# only a comment", {}},
      {"", {}},
  };
  for (const GoodLine& testCase : cases) {
    Result<InputScript> script = InputScript::Parse(testCase.line);
    ASSERT_TRUE(script) << testCase.line << ": " << script.Error();
    EXPECT_EQ(Describe(script.Value()), testCase.events) << testCase.line;
  }
}

struct BadLine {
  std::string script;
  std::string error;  // the whole message, with the source name and line number
};

TEST(InputScriptTest, ABadLineIsOneErrorNamingItsLine) {
  using namespace std::string_literals;
  // Splitting the literal after \x7f keeps the hex escape from swallowing the E that follows. The
  // s suffix keeps the embedded NUL bytes, where conversion from a plain C string would stop at
  // the first one.
  const std::vector<BadLine> cases = {
      {"0.5 key down W\nsoon key down W",
       "s.txt:2: a line starts with its time in seconds (0 or "
       "more), not \"soon\""},
      {"-1 key down W", "s.txt:1: a line starts with its time in seconds (0 or more), not \"-1\""},
      {"nan tap 1 1", "s.txt:1: a line starts with its time in seconds (0 or more), not \"nan\""},
      {"0.5", "s.txt:1: nothing to do at 0.5 s"},
      {"0.5 jump",
       "s.txt:1: unknown command \"jump\" (expected key, mouse, tap, drag, finger or "
       "text)"},
      {"\n\n0.5 key down Q1", "s.txt:3: unknown key \"Q1\""},
      {"0.5 key press W", "s.txt:1: expected: key down|up NAME"},
      {"0.5 key down", "s.txt:1: expected: key down|up NAME"},
      {"0.5 mouse move 10",
       "s.txt:1: expected: mouse move DX DY, mouse position X Y, mouse "
       "down|up BUTTON or mouse wheel N"},
      {"0.5 mouse move 10 x", "s.txt:1: mouse move needs two numbers"},
      {"0.5 mouse down thumb",
       "s.txt:1: unknown mouse button \"thumb\" (expected Left, Right, "
       "Middle, Back or Forward)"},
      {"0.5 tap 640", "s.txt:1: expected: tap X Y"},
      {"0.5 tap 640 inf", "s.txt:1: expected: tap X Y"},
      {"1 drag 0 0 10 10", "s.txt:1: expected: drag X1 Y1 X2 Y2 SECONDS"},
      {"1 drag 0 0 10 10 -1", "s.txt:1: a drag takes from 0 to 60 seconds"},
      {"1 drag 0 0 10 10 1e9", "s.txt:1: a drag takes from 0 to 60 seconds"},
      {"2 finger down 1 200", "s.txt:1: expected: finger down|move ID X Y or finger up ID [X Y]"},
      {"2 finger down 1.5 200 300", "s.txt:1: a finger id is a whole number from 0 to 999"},
      {"2 finger down 1000 200 300", "s.txt:1: a finger id is a whole number from 0 to 999"},
      {"2 text abc", "s.txt:1: expected: text \"CHARACTERS\""},
      {"2 text \"abc", "s.txt:1: text has no closing quote"},
      {"2 text \"abc\" def", "s.txt:1: unexpected \"def\" after the text"},
      // A binary file's bytes are shown, not cut at a NUL or sent raw to the terminal.
      {"\x7f"
       "ELF\x02\x01\0\0\xff tap 1 1"s,
       "s.txt:1: a line starts with its time in seconds (0 or more), not "
       "\"\\x7fELF\\x02\\x01\\x00\\x00\\xff\""},
      {"1 key down W\0"s, "s.txt:1: unknown key \"W\\x00\""},
  };
  for (const BadLine& testCase : cases) {
    Result<InputScript> script = InputScript::Parse(testCase.script, "s.txt");
    ASSERT_FALSE(script) << testCase.script;
    EXPECT_EQ(script.Error(), testCase.error);
  }
}

// 0.05 s at 60 steps a second gives three moves of 200/3, so x runs 100, 166.667, 233.333, 300.
// The lift has the same time as the last move and follows it.
TEST(InputScriptTest, ADragMovesItsFingerEverySixtiethOfASecondThenLifts) {
  Result<InputScript> script = InputScript::Parse("1.0 drag 100 600 300 600 0.05");
  ASSERT_TRUE(script) << script.Error();
  EXPECT_EQ(Describe(script.Value()),
            (std::vector<std::string>{
                "1 finger 1000 down 100 600", "1.01667 finger 1000 move 166.667 600",
                "1.03333 finger 1000 move 233.333 600", "1.05 finger 1000 move 300 600",
                "1.05 finger 1000 up 300 600"}));
}

// Each minute-long drag makes 3602 events, so the 278th passes the limit.
TEST(InputScriptTest, AScriptOfTooManyEventsIsRefusedAtTheLineThatPassesTheLimit) {
  // 277 drags make 997754 events and the 278th brings the total to 1001356. All 20000 lines would
  // come to some 72 million, so the limit has to be checked while parsing to keep memory bounded.
  std::string drags;
  for (int line = 0; line < 20000; ++line) {
    drags += "0 drag 0 0 100 100 60\n";
  }
  Result<InputScript> script = InputScript::Parse(drags, "s.txt");
  ASSERT_FALSE(script);
  EXPECT_EQ(script.Error(),
            "s.txt:278: the script comes to more than 1000000 events (a drag makes 60 a second)");
}

// Both taps fall at 1 s, so a sort that isn't stable could mix their downs and ups. The second tap
// gets id 1001, which keeps the two fingers apart. Finger 3 never went down, so its up lands at 0
// 0.
TEST(InputScriptTest, EventsAreSortedByTimeKeepingLineOrderAtEqualTimes) {
  Result<InputScript> script = InputScript::Parse(
      "2 key up W\n"
      "1 tap 10 10\n"
      "0 key down W\n"
      "1 tap 20 20\n"
      "2 finger up 3\n");
  ASSERT_TRUE(script) << script.Error();
  EXPECT_EQ(
      Describe(script.Value()),
      (std::vector<std::string>{"0 key W down", "1 finger 1000 down 10 10",
                                "1 finger 1000 up 10 10", "1 finger 1001 down 20 20",
                                "1 finger 1001 up 20 20", "2 key W up", "2 finger 3 up 0 0"}));
  EXPECT_EQ(script.Value().durationSeconds(), 2.0);
}

TEST(InputScriptTest, FingerUpWithoutAPositionLiftsWhereTheFingerWas) {
  Result<InputScript> script =
      InputScript::Parse("0 finger down 4 10 20\n0.1 finger move 4 30 40\n0.2 finger up 4");
  ASSERT_TRUE(script) << script.Error();
  // The move to 30 40 replaces the position from the down, and the lift uses the latest one.
  EXPECT_EQ(Describe(script.Value()).back(), "0.2 finger 4 up 30 40");
}

TEST(InputScriptTest, LoadReadsAFileAndLogsOneLineWhenItCannot) {
  testing_support::TempFolder folder;
  {
    // Each temporary stream closes at its semicolon, so the files are complete before Load opens
    // them.
    std::ofstream(folder / "good.txt") << "# taps\n0.5 tap 1 2\n";
    std::ofstream(folder / "bad.txt") << "0.5 tap 1 2\n0.7 tap\n";
  }
  Result<InputScript> good = InputScript::Load(folder / "good.txt");
  ASSERT_TRUE(good) << good.Error();
  EXPECT_EQ(good.Value().events().size(), 2u);

  // Starts after the good load, so the four lines counted at the end belong to the four failures.
  LogCapture log;
  Result<InputScript> bad = InputScript::Load(folder / "bad.txt");
  Result<InputScript> missing = InputScript::Load(folder / "missing.txt");
  Result<InputScript> directory = InputScript::Load(folder.path());
  // Reading this device never reaches an end, so the 16 MiB limit has to be enforced while
  // reading.
  Result<InputScript> endless = InputScript::Load("/dev/zero");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error(), (folder / "bad.txt").string() + ":2: expected: tap X Y");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("No such file"), std::string::npos) << missing.Error();
  EXPECT_FALSE(directory);
  ASSERT_FALSE(endless);
  EXPECT_EQ(endless.Error(),
            "cannot read input script /dev/zero: over the 16777216-byte limit for a script");
  EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
}  // namespace engine
