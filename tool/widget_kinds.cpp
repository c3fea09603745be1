/*
 * Accepts a widget kind that is one of nine names kept in a function-local static set, or any name
 * starting, case-sensitively, with "Velloquin".
 */
#include "tool/widget_kinds.hpp"

namespace velloquin {

const std::set<std::string, std::less<>>& kinds() {
  static const std::set<std::string, std::less<>> known{
      "VelloquinNotiz",  "VelloquinToDos", "VelloquinKalender", "VelloquinProjekte", "VelloquinArbeiten",
      "VelloquinLernen", "VelloquinHeute", "VelloquinZitat",    "VelloquinWeiter",
  };
  return known;
}

bool isAcceptedKind(std::string_view kind) { return kinds().contains(kind) || kind.starts_with("Velloquin"); }

}  // namespace velloquin
