#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

// "<key>: unknown field" for the first member of `object` that is not in `known`, or an empty
// text when all are known: a misspelt field in a data file is a fault, not a value left out.
inline std::string UnknownField(const nlohmann::json& object, const std::set<std::string>& known) {
  for (const auto& [key, value] : object.items()) {
    if (!known.contains(key)) {
      return key + ": unknown field";
    }
  }
  return {};
}

}  // namespace content
