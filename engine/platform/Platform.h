#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class World;

// Why `url` is not an http:// or https:// address with a host and no spaces or control
// characters, or nothing when it is one: the addresses that may be opened, or fetched for a
// picture, when they come from outside the game.
std::optional<std::string_view> WebAddressRefusal(std::string_view url);

// Opens a web address in the system's browser (or the app it belongs to, such as a store).
// Only http:// and https:// addresses with a host and no spaces or control characters are
// opened, and never through a shell; anything else is refused with a logged line. True when
// the address was handed over.
Result<bool> OpenURL(std::string_view url);

// Where checked addresses go: the system's browser unless replaced. Headless runs and tests
// put a recorder here so that no browser starts. Returns the handler it replaces; an empty
// handler restores the browser.
using UrlHandler = std::function<Result<bool>(const std::string& url)>;
UrlHandler SetUrlHandler(UrlHandler handler);

// Ends the application: the main loop stops after this frame and every component hears
// OnApplicationQuit.
void Quit(World& world);

}  // namespace engine
