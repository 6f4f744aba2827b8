#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from a file (a key, a word of a script) made fit for a one-line message: control
// characters and bytes that are not UTF-8 are written as \xNN, so a binary file's bytes show
// as what they are instead of cutting the line at a NUL or garbling the terminal; text past
// `maxBytes` is cut, at a character boundary, and ends in "...".
std::string PrintableText(std::string_view text, size_t maxBytes = 40);

}  // namespace engine
