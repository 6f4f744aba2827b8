#include "engine/core/PrintableText.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The bytes of the printable UTF-8 character that starts at `at`, or 0 when the byte there
// is a control character or does not start a well-formed character (RFC 3629's table: no
// overlong forms, no surrogates, nothing past U+10FFFF).
size_t PrintableCharacterBytes(std::string_view text, size_t at) {
  const auto byte = [&](size_t offset) {
    return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
  };
  const unsigned char lead = byte(0);
  if (InRange(lead, 0x20, 0x7E)) {
    return 1;
  }
  // The second byte's range depends on the first; later bytes are plain continuations.
  unsigned char low = 0x80, high = 0xBF;
  size_t length = 0;
  if (lead == 0xC2) {
    low = 0xA0;  // U+0080 to U+009F are control characters too
    length = 2;
  } else if (InRange(lead, 0xC3, 0xDF)) {
    length = 2;
  } else if (lead == 0xE0) {
    low = 0xA0;
    length = 3;
  } else if (lead == 0xED) {
    high = 0x9F;
    length = 3;
  } else if (InRange(lead, 0xE1, 0xEF)) {
    length = 3;
  } else if (lead == 0xF0) {
    low = 0x90;
    length = 4;
  } else if (lead == 0xF4) {
    high = 0x8F;
    length = 4;
  } else if (InRange(lead, 0xF1, 0xF3)) {
    length = 4;
  } else {
    return 0;
  }
  if (!InRange(byte(1), low, high)) {
    return 0;
  }
  for (size_t offset = 2; offset < length; ++offset) {
    if (!InRange(byte(offset), 0x80, 0xBF)) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t length = PrintableCharacterBytes(text, at);
    if (at + std::max<size_t>(length, 1) > maxBytes) {
      return out + "...";
    }
    if (length == 0) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace engine
