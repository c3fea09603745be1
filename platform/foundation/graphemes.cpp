#include "platform/foundation/graphemes.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace foundation {

std::string prefixOfGraphemes(std::string_view text, std::size_t count) {
  return graphemePrefix(text, count).text;
}

GraphemePrefix graphemePrefix(std::string_view text, std::size_t count) {
  // ICU lengths are 32-bit; a longer input is cut first (far beyond any cut asked for).
  text = text.substr(0, std::min<std::size_t>(text.size(), INT32_MAX));
  count = std::min<std::size_t>(count, INT32_MAX);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  // One iterator per call: ICU iterators must not be shared between threads.
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  GraphemePrefix result;
  if (U_FAILURE(status) || !clusters) {
    // Without break rules, fall back to whole code points: never splits a character.
    const int32_t end = unicode.moveIndex32(0, static_cast<int32_t>(count));
    unicode.tempSubString(0, end).toUTF8String(result.text);
    result.clusters = static_cast<std::size_t>(unicode.countChar32(0, end));
    return result;
  }
  clusters->setText(unicode);
  int32_t end = clusters->first();
  for (; result.clusters < count; ++result.clusters) {
    const int32_t next = clusters->next();
    if (next == icu::BreakIterator::DONE) break;
    end = next;
  }
  unicode.tempSubString(0, end).toUTF8String(result.text);
  return result;
}

}  // namespace foundation
