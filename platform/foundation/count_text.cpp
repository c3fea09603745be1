#include "platform/foundation/count_text.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace foundation {

std::string countText(std::int64_t value) {
  // Formatting with a settled formatter is const and safe from several threads; making
  // one costs far more than using it, and counts are written on every render.
  static const icu::number::LocalizedNumberFormatter formatter =
      icu::number::NumberFormatter::withLocale(icu::Locale("de", "DE")).grouping(UNUM_GROUPING_AUTO);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = formatter.formatInt(value, status).toString(status);
  if (U_FAILURE(status) || text.isEmpty()) return std::to_string(value);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace foundation
