#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Result.h"

namespace content {

// A data file read whole and handed to `parse` (text -> engine::Result<T>). Its faults name the
// file: "<path>: cannot be read" when it cannot be opened, "<file name>: <what parse said>"
// when its text is wrong.
template <typename Parse>
std::invoke_result_t<Parse, std::string_view> ReadDataFile(const std::filesystem::path& file,
                                                           Parse&& parse) {
  using Read = std::invoke_result_t<Parse, std::string_view>;
  std::ifstream in(file);
  if (!in) {
    return Read::Failure(file.string() + ": cannot be read");
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string contents = text.str();
  Read parsed = std::forward<Parse>(parse)(std::string_view(contents));
  if (!parsed) {
    return Read::Failure(file.filename().string() + ": " + parsed.Error());
  }
  return parsed;
}

// What a data file read once for the whole run holds: its value, or, when it could not be read
// (logged once, as "<what>: <fault>"), the empty T the game runs on without it.
template <typename T>
T ValueOrLogged(engine::Result<T> loaded, std::string_view what) {
  if (!loaded) {
    engine::Log::Error("{}: {}", what, loaded.Error());
    return T{};
  }
  return std::move(loaded.Value());
}

}  // namespace content
