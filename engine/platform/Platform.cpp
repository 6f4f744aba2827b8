/*
 * Checks web addresses and hands the accepted ones to a replaceable handler or to SDL. OpenURL
 * asks WebAddressRefusal first, then calls a copy of the current handler, or OpenInBrowser when
 * that is empty. Refusals and failed openings are both logged as warnings and returned with the
 * same text. Quit only passes the request to the world.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <utility>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr size_t kLoggedUrlLength = 200;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower does not accept negative values other than EOF, and a plain char may be
           // negative.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsControlOrSpace(char c) {
  // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
  // character without the cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

// The host part of "scheme://[user@]host[:port]/…"; empty when there is none.
std::string_view Host(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) {  // an IPv6 literal, which holds colons of its own
    const size_t close = authority.find(']');
    // A bracket that is never closed gives an empty host, which WebAddressRefusal turns down.
    return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::optional<std::string_view> WebAddressRefusal(std::string_view url) {
  if (url.empty()) {
    return "the address is empty";
  }
  if (std::ranges::any_of(url, IsControlOrSpace)) {
    return "the address holds spaces or control characters";
  }
  std::string_view rest;
  if (StartsWithIgnoringCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithIgnoringCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "only http and https addresses are opened";
  }
  if (Host(rest).empty()) {
    return "the address has no host";
  }
  return std::nullopt;
}

namespace {

// Control characters would break the log's one line per message.
std::string Printable(std::string_view url) {
  std::string shown;
  // The limit counts bytes before escaping; a tab among them is shown as the four characters \x09.
  for (char c : url.substr(0, kLoggedUrlLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7f ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
  }
  if (url.size() > kLoggedUrlLength) {
    shown += "…";
  }
  return shown;
}

// SDL hands the address to the platform's opener (xdg-open on Linux) as one argument of a
// new process, with no shell in between.
Result<bool> OpenInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    return Result<bool>::Failure(SDL_GetError());
  }
  return true;
}

std::mutex handlerMutex;
// Hold handlerMutex for as long as the returned reference is used.
UrlHandler& CurrentHandler() {
  static UrlHandler handler;
  return handler;
}

}  // namespace

Result<bool> OpenURL(std::string_view url) {
  if (std::optional<std::string_view> refusal = WebAddressRefusal(url)) {
    const std::string message = fmt::format("not opening \"{}\": {}", Printable(url), *refusal);
    Log::Warning("{}", message);
    return Result<bool>::Failure(message);
  }
  // Copied out so that the handler runs without the lock; it may then call OpenURL or
  // SetUrlHandler itself without deadlocking.
  UrlHandler handler;
  {
    std::lock_guard lock(handlerMutex);
    handler = CurrentHandler();
  }
  const std::string address(url);
  Result<bool> opened = handler ? handler(address) : OpenInBrowser(address);
  if (!opened) {
    const std::string message =
        fmt::format("cannot open \"{}\": {}", Printable(url), opened.Error());
    Log::Warning("{}", message);
    return Result<bool>::Failure(message);
  }
  return opened;
}

// An OpenURL call that has already taken its copy still uses the old handler after this returns.
UrlHandler SetUrlHandler(UrlHandler handler) {
  std::lock_guard lock(handlerMutex);
  return std::exchange(CurrentHandler(), std::move(handler));
}

void Quit(World& world) {
  world.RequestQuit();
}

}  // namespace engine
