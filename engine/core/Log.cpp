/*
 * Sends each line to one process-wide sink, or to stderr when none is set, with a single mutex
 * guarding both writes and swaps. A capture installs itself as the sink and puts the former one
 * back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(SinkMutex());
  // The lock stays held while the sink runs, so a sink must not log or swap sinks itself.
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  // A string_view need not end in a NUL, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

}  // namespace engine
