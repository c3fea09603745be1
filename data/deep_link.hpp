// The "velloquin://" links a tap opens in the organiser: host = area, an optional
// record id as the one path segment, and query items sorted by name.
//
//   DeepLink::make("aufgabe", "t1", {});                 // "velloquin://aufgabe/t1"
//   DeepLink::learn("Statistik II", true);               // "velloquin://lernen?stapel=Statistik%20II&start=1"
//   DeepLink::calendar(entryDate);                       // "velloquin://kalender?datum=2025-03-07"
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/foundation/date.hpp"

namespace velloquin {

struct DeepLink {
  /// A link to `host`, with `path` as one segment when given; every part percent-encoded,
  /// so names and values may hold any text ("&", "=", "+" and "#" included).
  static std::string make(const std::string& host, const std::optional<std::string>& path,
                          const std::map<std::string, std::string>& query);

  /// The task list, the project overview and the notes.
  static const std::string& tasks();
  static const std::string& projects();
  static const std::string& notes();

  /// The calendar, at the local day of `date` when given.
  static std::string calendar(const std::optional<foundation::Date>& date);
  /// Flash-card learning, in `deck` when given, starting at once when `start` is true.
  static std::string learn(const std::optional<std::string>& deck, bool start);
};

}  // namespace velloquin
