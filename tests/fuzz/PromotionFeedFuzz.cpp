#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/promo/PromotionFeed.h"
#include "engine/core/Log.h"

// Every refused feed logs a line; millions of them would drown the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

// Any bytes from the network must give entries within the bounds or an error, never a crash, a
// hang or a leak.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto feed = content::ReadPromotionFeed(text);
  if (feed && feed.Value().size() > content::kMaxFeedEntries) {
    __builtin_trap();
  }
  return 0;
}
