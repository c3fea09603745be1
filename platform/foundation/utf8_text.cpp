/*
 * Replaces every ill-formed UTF-8 run with U+FFFD and copies well-formed characters byte for byte,
 * walking the text with ICU's U8_NEXT.
 */
#include "platform/foundation/utf8_text.hpp"

#include <cstdint>

#include <unicode/utf8.h>

namespace foundation {

std::string validUTF8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);  // a negative c: an ill-formed sequence, skipped whole
    if (c < 0) {
      result += "\uFFFD";
    } else {
      // A well-formed character is copied from the input rather than re-encoded from c, so valid
      // text comes back byte-identical.
      result.append(text.data() + start, static_cast<std::size_t>(i - start));
    }
  }
  return result;
}

}  // namespace foundation
