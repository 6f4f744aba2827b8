#pragma once

#include <string_view>

namespace engine {

// Reverse-domain identifier of the game, as the phone stores and advert networks know it.
inline constexpr std::string_view kApplicationIdentifier = "com.quillmarsh.skirmish";

}  // namespace engine
