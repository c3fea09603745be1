/*
 * Builds display strings. localizedString takes a key's translation when one exists and fills its
 * placeholders from the key's arguments. relativeDateText words the distance between two moments
 * in German through ICU and returns an empty string when ICU fails.
 */
#include "platform/ui/localization.hpp"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

#include "platform/foundation/count_text.hpp"

namespace ui {

std::string localizedString(const LocalizedStringKey& key, const Translations* translations) {
  std::string format = key.key;
  if (translations) {
    // Only the format is replaced. The arguments still come from the key, so a translation has to
    // keep the placeholders in the same order.
    if (auto it = translations->find(key.key); it != translations->end()) format = it->second;
  }
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (format.compare(i, 2, "%%") == 0) {
      out += '%';
      i += 1;
    } else if (format.compare(i, 2, "%@") == 0 && next < key.args.size()) {
      const auto& v = key.args[next++].value;
      out += std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                    : foundation::countText(std::get<std::int64_t>(v));
      i += 1;
    } else if (format.compare(i, 4, "%lld") == 0 && next < key.args.size()) {
      const auto& v = key.args[next++].value;
      out += std::holds_alternative<std::int64_t>(v) ? foundation::countText(std::get<std::int64_t>(v))
                                                     : std::get<std::string>(v);
      i += 3;
    } else {
      out += '%';
    }
  }
  return out;
}

std::string relativeDateText(foundation::Date date, foundation::Date reference) {
  const double seconds = date.timeIntervalSince(reference);
  const double magnitude = std::fabs(seconds);
  UErrorCode status = U_ZERO_ERROR;
  icu::RelativeDateTimeFormatter formatter(icu::Locale("de"), status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  // Under a minute in either direction, the text is ICU's absolute "now".
  if (magnitude < 60) {
    formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
  } else {
    struct Step {
      double seconds;
      URelativeDateTimeUnit unit;
    };
    static constexpr Step steps[] = {
        {365.25 * 86400, UDAT_REL_UNIT_YEAR}, {30.44 * 86400, UDAT_REL_UNIT_MONTH},
        {7 * 86400, UDAT_REL_UNIT_WEEK},      {86400, UDAT_REL_UNIT_DAY},
        {3600, UDAT_REL_UNIT_HOUR},           {60, UDAT_REL_UNIT_MINUTE},
    };
    // Steps go from the largest unit down, so the first match is the largest fitting unit. The
    // count is truncated toward zero and keeps its sign, so past dates give negative counts. For
    // 90 minutes ago, -5400 s selects hours and trunc(-1.5) gives -1.
    for (const auto& step : steps) {
      if (magnitude >= step.seconds) {
        const double count = std::trunc(seconds / step.seconds);
        formatter.formatNumeric(count, step.unit, text, status);
        break;
      }
    }
  }
  // Any ICU failure, whether at construction or while formatting, gives an empty string.
  if (U_FAILURE(status)) return {};
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace ui
