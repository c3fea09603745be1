#include "platform/foundation/graphemes.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace foundation {

std::string prefixOfGraphemes(std::string_view text, std::size_t count) {
  // ICU lengths are 32-bit; a longer input is cut first (far beyond any cut asked for).
  text = text.substr(0, std::min<std::size_t>(text.size(), INT32_MAX));
  count = std::min<std::size_t>(count, INT32_MAX);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  // One iterator per call: ICU iterators must not be shared between threads.
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  std::string result;
  if (U_FAILURE(status) || !clusters) {
    // Without break rules, fall back to whole code points: never splits a character.
    unicode.tempSubString(0, unicode.moveIndex32(0, static_cast<int32_t>(count))).toUTF8String(result);
    return result;
  }
  clusters->setText(unicode);
  int32_t end = clusters->first();
  for (std::size_t n = 0; n < count; ++n) {
    const int32_t next = clusters->next();
    if (next == icu::BreakIterator::DONE) break;
    end = next;
  }
  unicode.tempSubString(0, end).toUTF8String(result);
  return result;
}

}  // namespace foundation
