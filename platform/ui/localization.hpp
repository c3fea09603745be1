// Texts shown from literals: a literal is a localisation key, shown as written unless a
// translation is supplied; values are inserted at "%@" (text) and "%lld" (integer), in
// order, integers with German grouping. And the relative date text, worded in German
// against a reference moment.
//
//   ui::LocalizedStringKey key("%lld offen", {12345});
//   ui::localizedString(key, nullptr);                      // "12.345 offen"
//   ui::relativeDateText(then, now);                        // "vor 5 Minuten"
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/environment.hpp"

namespace ui {

/// A value inserted into a localised text.
struct FormatArg {
  std::variant<std::int64_t, std::string> value;

  FormatArg(int v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(long v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(long long v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(std::string v) : value(std::move(v)) {}
  FormatArg(const char* v) : value(std::string(v)) {}
  friend bool operator==(const FormatArg&, const FormatArg&) = default;
};

struct LocalizedStringKey {
  std::string key;
  std::vector<FormatArg> args;

  LocalizedStringKey(const char* k) : key(k) {}
  LocalizedStringKey(std::string k, std::vector<FormatArg> a = {})
      : key(std::move(k)), args(std::move(a)) {}
  friend bool operator==(const LocalizedStringKey&, const LocalizedStringKey&) = default;
};

/// The key's translation (or the key itself) with the arguments inserted, integers
/// grouped by thousands as German writes them (`foundation::countText`). A
/// placeholder without an argument stays as written; "%%" is a percent sign.
std::string localizedString(const LocalizedStringKey& key, const Translations* translations);

/// "vor 5 Minuten", "in 2 Stunden", "jetzt": the distance from `reference` to `date` in
/// the largest fitting unit, in German.
std::string relativeDateText(foundation::Date date, foundation::Date reference);

}  // namespace ui
