// The widget kinds the tool passes on to the widget centre.
//
//   velloquin::isAcceptedKind("VelloquinToDos");    // true: one of the nine
//   velloquin::isAcceptedKind("VelloquinNeu");      // true: carries the prefix
//   velloquin::isAcceptedKind("velloquinToDos");    // false
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace velloquin {

/// The nine known kinds: the six the extension declares, and the note, paper and
/// quotation widgets of the organiser that it does not.
const std::set<std::string, std::less<>>& kinds();

/// Known, or beginning with "Velloquin" (case-sensitive), so newer widgets can be reloaded too.
bool isAcceptedKind(std::string_view kind);

}  // namespace velloquin
