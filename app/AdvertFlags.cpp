/*
 * Turns four command-line flags into the house advert settings in two steps: the constructor binds
 * each flag to a member, and Settings() converts and checks the text once the command line is
 * parsed. CLI11 keeps references to those members, so the object must stay alive and in place
 * until the parse is over.
 */
#include "app/AdvertFlags.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace app {
namespace {

constexpr int kBadValueExitCode = 2;

// The number in `text` if it is all a finite number from `low` to `high`.
double Number(const std::string& flag, const std::string& text, double low, double high,
              const char* unit) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Text left over is refused: "0.5s" stops at the s. The isfinite test is needed because
  // from_chars accepts "nan", which both range comparisons would let through.
  if (error != std::errc() || stop != end || !std::isfinite(value) || value < low || value > high) {
    throw CLI::ParseError(
        fmt::format("{}: expected {} from {:g} to {:g}, got \"{}\"", flag, unit, low, high, text),
        kBadValueExitCode);
  }
  return value;
}

}  // namespace

AdvertFlags::AdvertFlags(CLI::App& cli) {
  cli.add_option("--ad-fill", fill_,
                 "Share of advert loads that find an advert, 0 to 1 (default 1)");
  cli.add_option("--ad-delay", delay_, "Seconds each advert load takes (default 0.4)");
  cli.add_option("--ad-interval", interval_,
                 "Least seconds between two interstitials shown (default 45)");
  cli.add_flag("--ads-off", off_, "No adverts: every advert load fails");
}

engine::HouseAdSettings AdvertFlags::Settings() const {
  engine::HouseAdSettings settings;
  if (fill_) {
    settings.fillRate = Number("--ad-fill", *fill_, 0.0, 1.0, "a rate");
  }
  if (delay_) {
    settings.loadDelaySeconds = Number("--ad-delay", *delay_, 0.0,
                                       engine::HouseAdSettings::kMaxLoadDelaySeconds, "seconds");
  }
  if (interval_) {
    settings.interstitialIntervalSeconds = Number(
        "--ad-interval", *interval_, 0.0, engine::HouseAdSettings::kMaxIntervalSeconds, "seconds");
  }
  // The numbers are checked first, so a bad --ad-fill is refused even beside --ads-off.
  settings.enabled = !off_;
  return settings;
}

}  // namespace app
