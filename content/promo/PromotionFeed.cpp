/*
 * Reads the promotion feed's JSON into entries and refuses the whole feed at the first fault it
 * meets. The text's size is checked before parsing, its depth during parsing, and the shape of the
 * entries afterwards, so an oversized text costs little. Every refusal goes through Refuse, which
 * logs the reason and returns it as the failure.
 */
#include "content/promo/PromotionFeed.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;
using Entries = std::vector<game::GameAttributesServer>;

// Why a member cannot be read into `field`, or an empty text when it was.
std::string ReadText(const json& entry, const char* member, std::string& field) {
  // An absent member is no fault; the field keeps its default.
  const auto found = entry.find(member);
  if (found == entry.end()) {
    return {};
  }
  if (!found->is_string()) {
    return fmt::format("\"{}\" is not a string", member);
  }
  // Taken by reference so that an overlong text is measured without being copied. The limit counts
  // bytes, so accented letters use up more than one.
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() > kMaxFeedTextBytes) {
    return fmt::format("\"{}\" is longer than {} bytes", member, kMaxFeedTextBytes);
  }
  field = text;
  return {};
}

// On a fault the earlier members may already be filled in, so `read` is only usable when the
// answer is empty. Members not named here are ignored.
std::string ReadEntry(const json& entry, game::GameAttributesServer& read) {
  if (!entry.is_object()) {
    return "it is not an object";
  }
  // The list needs pairs of one type, so only string members fit in it; status is read separately
  // below.
  for (const auto& [member, field] :
       {std::pair{"name", &read.name}, std::pair{"bundle_id", &read.bundle_id},
        std::pair{"thumbnail_url", &read.thumbnail_url}, std::pair{"game_link", &read.game_link}}) {
    if (std::string why = ReadText(entry, member, *field); !why.empty()) {
      return why;
    }
  }
  if (const auto status = entry.find("status"); status != entry.end()) {
    if (!status->is_boolean()) {
      return "\"status\" is not a boolean";
    }
    read.status = status->get<bool>();
  }
  return {};
}

engine::Result<Entries> Refuse(const std::string& why) {
  engine::Log::Warning("promotion feed: refused, {}", why);
  return engine::Result<Entries>::Failure(why);
}

}  // namespace

engine::Result<Entries> ReadPromotionFeed(std::string_view text) {
  if (text.size() > kMaxFeedBytes) {
    return Refuse(fmt::format("it is {} bytes, over the limit of {}", text.size(), kMaxFeedBytes));
  }
  // The parser's callback sees each level as it opens, so a deep text stops early.
  bool tooDeep = false;
  // The outermost level opens at depth 0, so depth equals kMaxFeedDepth exactly when one level too
  // many opens.
  const json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t event,
                                                        json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxFeedDepth) {
      tooDeep = true;
      // Returning false would only drop this value and parse on; throwing stops the parser at
      // once. The flag lets the handler below tell this from broken JSON.
      throw std::out_of_range("too deep");
    }
    return true;
  };
  json document;
  try {
    document = json::parse(text, depthCheck);
  } catch (const std::exception&) {
    return Refuse(tooDeep ? fmt::format("it nests deeper than {} levels", kMaxFeedDepth)
                          : std::string("it is not JSON"));
  }
  if (!document.is_array()) {
    return Refuse("it is not an array");
  }
  Entries entries;
  // Entries past the limit are never read, so a fault in one of them does not refuse the feed.
  for (size_t index = 0; index < document.size() && index < kMaxFeedEntries; ++index) {
    game::GameAttributesServer entry;
    if (std::string why = ReadEntry(document[index], entry); !why.empty()) {
      return Refuse(fmt::format("entry {}: {}", index, why));
    }
    entries.push_back(std::move(entry));
  }
  // Too many entries only earn a warning, and the first ones are still returned.
  if (document.size() > kMaxFeedEntries) {
    engine::Log::Warning("promotion feed: {} entries, only the first {} are shown", document.size(),
                         kMaxFeedEntries);
  }
  return entries;
}

}  // namespace content
