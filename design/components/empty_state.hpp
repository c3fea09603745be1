// A centred symbol, title and optional message that stands in for missing content. It
// takes all the room it is offered and centres itself there.
//
//   velloquin::EmptyState{.symbol = "calendar", .title = "Keine Termine",
//                         .message = "In den nächsten 30 Tagen steht nichts an.",
//                         .compact = true};
#pragma once

#include <optional>
#include <string>

#include "platform/ui/view.hpp"

namespace velloquin {

struct EmptyState {
  std::string symbol;
  std::string title;
  std::optional<std::string> message = std::nullopt;
  /// Smaller type and spacing for small widgets and narrow sections.
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
