#include "platform/foundation/terminal_text.hpp"

#include <fmt/format.h>

#include "platform/foundation/utf8_text.hpp"

namespace foundation {
namespace {

/// The code point that starts at `text[i]` in valid UTF-8, and its length in bytes.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The mask keeps the lead byte's payload bits, so U+00E4 (C3 A4) gives 0xC3 & 0x1F = 3, then (3
  // << 6) | 0x24 = 0xE4.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return {value, length};
}

}  // namespace

std::string terminalSafe(std::string_view text) {
  const std::string valid = validUTF8(text);
  std::string shown;
  shown.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const auto [codePoint, length] = codePointAt(valid, i);
    // C1 controls take two bytes in UTF-8, so they are caught by code point rather than by byte.
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) {
      shown += fmt::format("\\u{:04X}", static_cast<unsigned>(codePoint));
    } else {
      shown.append(valid, i, length);
    }
    i += length;
  }
  return shown;
}

}  // namespace foundation
