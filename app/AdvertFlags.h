#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/ads/HouseAdSettings.h"

namespace app {

// The advert network's flags: --ad-fill RATE, --ad-delay SECONDS, --ad-interval SECONDS and
// --ads-off. Adding them to the command line is one call, reading them another.
class AdvertFlags {
 public:
  explicit AdvertFlags(CLI::App& cli);

  // The settings the flags give, the rest at their defaults. A bad value throws a
  // CLI::ParseError that names the flag, with exit code 2.
  engine::HouseAdSettings Settings() const;

 private:
  std::optional<std::string> fill_;
  std::optional<std::string> delay_;
  std::optional<std::string> interval_;
  bool off_ = false;
};

}  // namespace app
