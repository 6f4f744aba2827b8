#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The outcome of an operation that can fail at run time for reasons outside the
// program (a bad file, a missing device): a value, or a message saying why not.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  static Result Failure(std::string message) { return Result(std::move(message), 0); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  T& Value() {
    assert(Ok() && "Result::Value on a failure: check Ok() first");
    return *value_;
  }
  const T& Value() const {
    assert(Ok() && "Result::Value on a failure: check Ok() first");
    return *value_;
  }
  const std::string& Error() const { return error_; }

 private:
  Result(std::string message, int) : error_(std::move(message)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
