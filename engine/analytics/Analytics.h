#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class World;

// The analytics service of a world: custom events that have only a name, each appended to a
// JSON-lines file as one object, {"event": "...", "time": "<ISO 8601 UTC>"}, and on the disk
// (synced) when Send returns, so an event sent as the game quits survives the process.
class Analytics {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  explicit Analytics(std::filesystem::path file,
                     WallClock wallClock = std::chrono::system_clock::now);

  // Gives the world its event file (the app: analytics.jsonl in the data folder).
  static Analytics& Install(World& world, std::filesystem::path file);
  // Sends to the current world's service; without one the event is only logged.
  static void SendCustomEvent(std::string_view name);

  // A failure (the file cannot be written) is logged once, here, and returned.
  Result<bool> Send(std::string_view name);

  const std::filesystem::path& file() const { return file_; }

  // The line for an event at a time, without its newline.
  static std::string EventLine(std::string_view name, std::chrono::system_clock::time_point time);

 private:
  std::filesystem::path file_;
  WallClock wallClock_;
};

}  // namespace engine
