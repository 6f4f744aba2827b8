/*
 * Turns a text script of timed input lines into a list of events ordered by time, or into an error
 * naming the first bad line. Load reads the file within a size limit and hands the text to Parse,
 * which cuts it into lines and gives each to a LineParser of its own. The parsers append to one
 * shared ParseState, which also carries finger ids and positions from line to line. Lines may
 * stand in any time order, and a drag reaches past its own line's time, so the events are sorted
 * only at the end.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace engine {
namespace {

// isspace is undefined for negative values, which the bytes of non-ASCII UTF-8 text are where char
// is signed; hence the cast.
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Returns a view into the same text, without copying. It also takes off the carriage return that a
// file with Windows line endings leaves at the end of each line.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The words are views into `text`, which must outlive them. Runs of spaces make no empty words,
// and blank text gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t index = 0;
  while (index < text.size()) {
    while (index < text.size() && IsSpace(text[index])) {
      ++index;
    }
    const size_t start = index;
    while (index < text.size() && !IsSpace(text[index])) {
      ++index;
    }
    if (index > start) {
      words.push_back(text.substr(start, index - start));
    }
  }
  return words;
}

// The whole word has to be a finite number: "1.5" passes, while "1.5s", "+1" and an empty word
// fail. from_chars ignores the locale, so the decimal sign is a point everywhere, but it does
// accept "inf" and "nan", which isfinite turns away.
std::optional<double> ParseNumber(std::string_view word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// What lines leave behind for the lines after them.
struct ParseState {
  std::vector<ScriptedEvent> events;
  // Fingers made by tap and drag count up from the limit, and named fingers must stay below it, so
  // the two can never share an id.
  int64_t nextFingerId = kScriptFingerIdLimit;
  // Where each named finger was last put, so "finger up ID" can lift it in place.
  std::map<int64_t, Vector2> fingerPoints;
};

// One line's worth of parsing; every failure is a message about that line.
class LineParser {
 public:
  // Keeps a reference to the state, so a parser must not outlive the Parse call that made it.
  LineParser(double timeSeconds, ParseState& state) : time_(timeSeconds), state_(state) {}

  // Returns an error message, or an empty string when the line was good.
  std::string Command(std::string_view command, const std::vector<std::string_view>& args) {
    if (command == "key") {
      return Key(args);
    }
    if (command == "mouse") {
      return Mouse(args);
    }
    if (command == "tap") {
      return Tap(args);
    }
    if (command == "drag") {
      return Drag(args);
    }
    if (command == "finger") {
      return Finger(args);
    }
    return "unknown command \"" + PrintableText(command) +
           "\" (expected key, mouse, tap, drag, finger or text)";
  }

  // Reads a quoted string. A backslash escapes only a quote or another backslash and is otherwise
  // kept, so \n in a script types a backslash and an n. Only a comment may follow the closing
  // quote.
  std::string Text(std::string_view rest) {
    if (rest.empty() || rest.front() != '"') {
      return "expected: text \"CHARACTERS\"";
    }
    std::string text;
    size_t index = 1;
    for (; index < rest.size() && rest[index] != '"'; ++index) {
      if (rest[index] == '\\' && index + 1 < rest.size() &&
          (rest[index + 1] == '"' || rest[index + 1] == '\\')) {
        ++index;
      }
      text += rest[index];
    }
    // The loop stops either on the closing quote or at the end of the line; reaching the end means
    // the quote never came.
    if (index >= rest.size()) {
      return "text has no closing quote";
    }
    const std::string_view after = Trim(rest.substr(index + 1));
    if (!after.empty() && after.front() != '#') {
      return "unexpected \"" + PrintableText(after) + "\" after the text";
    }
    Emit(time_, TextEvent{std::move(text)});
    return {};
  }

 private:
  std::string Key(const std::vector<std::string_view>& args) {
    if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) {
      return "expected: key down|up NAME";
    }
    const std::optional<KeyCode> key = KeyFromName(args[1]);
    if (!key) {
      return "unknown key \"" + PrintableText(args[1]) + "\"";
    }
    Emit(time_, KeyEvent{*key, args[0] == "down"});
    return {};
  }

  std::string Mouse(const std::vector<std::string_view>& args) {
    // With no arguments the action is empty, matches no branch and ends in the usage message, so
    // args[0] is never read from an empty list.
    const std::string_view action = args.empty() ? std::string_view() : args[0];
    if ((action == "move" || action == "position") && args.size() == 3) {
      std::optional<Vector2> point = Point(args[1], args[2]);
      if (!point) {
        return "mouse " + std::string(action) + " needs two numbers";
      }
      // A move carries only a delta and the pointer follows it; a position puts the pointer
      // somewhere with a delta of zero, so it adds nothing to the frame's mouse motion.
      if (action == "move") {
        Emit(time_, MouseMotionEvent{*point, std::nullopt});
      } else {
        Emit(time_, MouseMotionEvent{Vector2{0.0f, 0.0f}, *point});
      }
      return {};
    }
    if ((action == "down" || action == "up") && args.size() == 2) {
      const std::optional<MouseButton> button = MouseButtonFromName(args[1]);
      if (!button) {
        return "unknown mouse button \"" + PrintableText(args[1]) +
               "\" (expected Left, Right, Middle, Back or Forward)";
      }
      // Without a position the button acts wherever the pointer already is, so a script places it
      // first with a mouse position line.
      Emit(time_, MouseButtonEvent{*button, action == "down", std::nullopt});
      return {};
    }
    if (action == "wheel" && args.size() == 2) {
      const std::optional<double> notches = ParseNumber(args[1]);
      if (!notches) {
        return "mouse wheel needs a number of notches";
      }
      Emit(time_, MouseWheelEvent{Vector2{0.0f, static_cast<float>(*notches)}});
      return {};
    }
    return "expected: mouse move DX DY, mouse position X Y, mouse down|up BUTTON or "
           "mouse wheel N";
  }

  std::string Tap(const std::vector<std::string_view>& args) {
    std::optional<Vector2> point = args.size() == 2 ? Point(args[0], args[1]) : std::nullopt;
    if (!point) {
      return "expected: tap X Y";
    }
    // A fresh id for every tap keeps it apart from other taps and drags whose times overlap.
    const int64_t finger = state_.nextFingerId++;
    // Both at once: the input state shows the lift one frame after the touch.
    Emit(time_, FingerEvent{finger, FingerAction::Down, *point});
    Emit(time_, FingerEvent{finger, FingerAction::Up, *point});
    return {};
  }

  std::string Drag(const std::vector<std::string_view>& args) {
    std::optional<Vector2> from = args.size() == 5 ? Point(args[0], args[1]) : std::nullopt;
    std::optional<Vector2> to = args.size() == 5 ? Point(args[2], args[3]) : std::nullopt;
    std::optional<double> duration = args.size() == 5 ? ParseNumber(args[4]) : std::nullopt;
    if (!from || !to || !duration) {
      return "expected: drag X1 Y1 X2 Y2 SECONDS";
    }
    // Checked before the step count is worked out, which bounds both the cast to int and the
    // number of events one line can add.
    if (*duration < 0.0 || *duration > kMaxDragSeconds) {
      return fmt::format("a drag takes from 0 to {:g} seconds", kMaxDragSeconds);
    }
    const int64_t finger = state_.nextFingerId++;
    Emit(time_, FingerEvent{finger, FingerAction::Down, *from});
    // The slack keeps a duration of whole steps (0.05 s is 3) from rounding up to one more.
    const int steps = std::max(1, static_cast<int>(std::ceil(*duration / kDragStepSeconds - 1e-9)));
    // Starts at 1 because the touch itself is already at the starting point. A 0.05 s drag from x
    // 0 to x 300 has 3 steps and moves to 100, 200 and 300. A drag of 0 seconds still makes one
    // move, straight to the end.
    for (int step = 1; step <= steps; ++step) {
      const float fraction = static_cast<float>(step) / static_cast<float>(steps);
      Emit(time_ + *duration * fraction,
           FingerEvent{finger, FingerAction::Move, *from + (*to - *from) * fraction});
    }
    // The last move has this same time; it was emitted earlier and the sort is stable, so the
    // finger arrives before it lifts.
    Emit(time_ + *duration, FingerEvent{finger, FingerAction::Up, *to});
    return {};
  }

  std::string Finger(const std::vector<std::string_view>& args) {
    const std::string_view action = args.empty() ? std::string_view() : args[0];
    const bool pointOptional = action == "up";
    const bool shapeOk = (action == "down" || action == "move" || action == "up") &&
                         (args.size() == 4 || (pointOptional && args.size() == 2));
    if (!shapeOk) {
      return "expected: finger down|move ID X Y or finger up ID [X Y]";
    }
    // The id is read as a number and then checked for range and wholeness, so 1.5 is refused and
    // the cast below is exact.
    const std::optional<double> id = ParseNumber(args[1]);
    if (!id || *id < 0.0 || *id >= static_cast<double>(kScriptFingerIdLimit) ||
        *id != std::floor(*id)) {
      return "a finger id is a whole number from 0 to " + std::to_string(kScriptFingerIdLimit - 1);
    }
    const int64_t finger = static_cast<int64_t>(*id);
    std::optional<Vector2> point;
    if (args.size() == 4) {
      point = Point(args[2], args[3]);
      if (!point) {
        return "finger " + std::string(action) + " needs a position of two numbers";
      }
    } else {
      // A lift without a position happens where an earlier line last put this finger, or at the
      // origin if none did. Earlier means higher up in the script, not sooner in time.
      auto last = state_.fingerPoints.find(finger);
      point = last != state_.fingerPoints.end() ? last->second : Vector2{0.0f, 0.0f};
    }
    state_.fingerPoints[finger] = *point;
    const FingerAction fingerAction = action == "down"   ? FingerAction::Down
                                      : action == "move" ? FingerAction::Move
                                                         : FingerAction::Up;
    Emit(time_, FingerEvent{finger, fingerAction, *point});
    return {};
  }

  static std::optional<Vector2> Point(std::string_view x, std::string_view y) {
    const std::optional<double> px = ParseNumber(x);
    const std::optional<double> py = ParseNumber(y);
    if (!px || !py) {
      return std::nullopt;
    }
    return Vector2{static_cast<float>(*px), static_cast<float>(*py)};
  }

  // Takes the time separately because a drag emits events later than its line's own time.
  void Emit(double time, InputEvent event) { state_.events.push_back({time, std::move(event)}); }

  double time_;
  ParseState& state_;
};

}  // namespace

// All or nothing: the first bad line ends the parse and no events are returned. Blank and comment
// lines are skipped but still counted, so the line number in a message matches the file.
Result<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
  ParseState state;
  int lineNumber = 0;
  // Captures lineNumber by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& message) {
    return Result<InputScript>::Failure(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                                        ": " + message);
  };

  while (!text.empty()) {
    const size_t newline = text.find('\n');
    const std::string_view line =
        Trim(newline == std::string_view::npos ? text : text.substr(0, newline));
    // The rest is cut off before the line is looked at, so skipping a line still moves on. A last
    // line without a newline is read like the others.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') {
      continue;
    }

    // Every line starts with its time and its command.
    std::vector<std::string_view> head = SplitWords(line.substr(0, line.find('#')));
    // There is a first word: the line is trimmed, not empty and does not start with '#', so
    // something stands before any comment.
    const std::optional<double> time = ParseNumber(head[0]);
    if (!time || *time < 0.0) {
      return fail("a line starts with its time in seconds (0 or more), not \"" +
                  PrintableText(head[0]) + "\"");
    }
    if (head.size() < 2) {
      return fail("nothing to do at " + std::string(head[0]) + " s");
    }

    LineParser parser(*time, state);
    std::string error;
    if (head[1] == "text") {
      // Quotes may hold '#', so the comment is looked for after the closing quote instead.
      const std::string_view command = Trim(line.substr(head[0].size()));
      // Works on the raw line, since splitting would lose the spaces inside the quotes. For 2 text
      // "a # b" the time is cut off first, then the command word, leaving "a # b" with its quotes.
      error = parser.Text(Trim(command.substr(std::string_view("text").size())));
    } else {
      error = parser.Command(head[1], std::vector(head.begin() + 2, head.end()));
    }
    if (!error.empty()) {
      return fail(error);
    }
    // Checked after each line, so the list can pass the limit by no more than one line's events
    // before the script is refused.
    if (state.events.size() > kMaxScriptEvents) {
      return fail(
          fmt::format("the script comes to more than {} events (a drag makes {:g} a second)",
                      kMaxScriptEvents, 1.0 / kDragStepSeconds));
    }
  }

  // Stable, so events with equal times keep the order of the script; a tap's touch and lift share
  // one time and would otherwise be free to swap.
  std::ranges::stable_sort(state.events, {}, &ScriptedEvent::timeSeconds);
  InputScript script;
  script.events_ = std::move(state.events);
  return script;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
  auto fail = [&file](const std::string& reason) {
    const std::string message = "cannot read input script " + file.string() + ": " + reason;
    Log::Error("{}", message);
    return Result<InputScript>::Failure(message);
  };
  // The error code keeps this check from throwing. If the file cannot be examined at all, it
  // counts as no directory and opening it below reports the trouble.
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    return fail(std::strerror(EISDIR));
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    return fail(std::strerror(errno));
  }
  // Read in pieces up to one byte past the limit, so a file that never ends (a device) is
  // refused too.
  std::string contents;
  std::array<char, 64 * 1024> buffer;
  // The last piece is usually shorter than the buffer, which makes read fail although bytes
  // arrived; gcount lets that piece through, and the next round gets nothing and ends the loop.
  while (stream.read(buffer.data(), buffer.size()) || stream.gcount() > 0) {
    contents.append(buffer.data(), static_cast<size_t>(stream.gcount()));
    if (contents.size() > kMaxScriptFileBytes) {
      return fail(fmt::format("over the {}-byte limit for a script", kMaxScriptFileBytes));
    }
  }
  // Reaching the end of the file also ends the loop but does not set bad, so only a real read
  // error is reported here.
  if (stream.bad()) {
    return fail(std::strerror(errno));
  }
  Result<InputScript> parsed = Parse(contents, file.string());
  // Parse only returns its error, so it is logged here, as `fail` does for the others. The message
  // already names the file, which was passed as the source name.
  if (!parsed) {
    Log::Error("{}", parsed.Error());
  }
  return parsed;
}

}  // namespace engine
