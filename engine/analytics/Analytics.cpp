/*
 * Records named events as lines of JSON in a file. SendCustomEvent finds the current world's
 * service and calls Send, which builds the line with EventLine and passes it to AppendDurably;
 * that opens, writes, syncs and closes the file for every event, so no descriptor is held between
 * events.
 */
#include "engine/analytics/Analytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Returns the text with its quotes and escapes. A line break inside a name becomes \n in the
// output, so an event stays on one line.
std::string Quoted(std::string_view text) {
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string IsoUtc(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so January, month 0, is written 01.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Call it straight after the failure: a later call such as close may overwrite errno.
std::string ErrnoText() {
  return std::strerror(errno);
}

// Appends `text` and syncs the file, and the folder too when the file is new, so that both the
// line and the file's name survive a crash or a power cut.
Result<bool> AppendDurably(const std::filesystem::path& file, const std::string& text) {
  std::error_code ignored;
  // Asked before the open, which creates the file and would hide that it was new.
  const bool existed = std::filesystem::exists(file, ignored);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    return Result<bool>::Failure(ErrnoText());
  }
  size_t written = 0;
  while (written < text.size()) {
    // A write may take only part of the text: if 60 of 100 bytes go, the next round writes the
    // other 40 from offset 60.
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      const std::string why = ErrnoText();
      ::close(fd);
      return Result<bool>::Failure(why);
    }
    written += static_cast<size_t>(count);
  }
  if (::fsync(fd) != 0) {
    const std::string why = ErrnoText();
    ::close(fd);
    return Result<bool>::Failure(why);
  }
  ::close(fd);
  if (!existed) {
    // A bare file name has no parent path, so the working folder is synced. Failing to open or
    // sync the folder does not fail the append.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

}  // namespace

Analytics::Analytics(std::filesystem::path file, WallClock wallClock)
    : file_(std::move(file)), wallClock_(std::move(wallClock)) {}

Analytics& Analytics::Install(World& world, std::filesystem::path file) {
  return world.services().Provide(std::make_unique<Analytics>(std::move(file)));
}

void Analytics::SendCustomEvent(std::string_view name) {
  World* world = World::CurrentOrNull();
  Analytics* analytics = world != nullptr ? world->services().Find<Analytics>() : nullptr;
  if (analytics == nullptr) {
    Log::Info("analytics: no event file; event \"{}\" is not recorded", name);
    return;
  }
  (void)analytics->Send(name);
}

std::string Analytics::EventLine(std::string_view name,
                                 std::chrono::system_clock::time_point time) {
  // Doubled braces are fmt's way to write a literal one.
  return fmt::format("{{\"event\": {}, \"time\": {}}}", Quoted(name), Quoted(IsoUtc(time)));
}

Result<bool> Analytics::Send(std::string_view name) {
  Result<bool> appended = AppendDurably(file_, EventLine(name, wallClock_()) + "\n");
  if (!appended) {
    Log::Error("analytics: cannot write {}: {}", file_.string(), appended.Error());
  }
  return appended;
}

}  // namespace engine
