// A number in a tinted capsule. It always keeps its ideal size, so beside a long title it
// is the title that gets cut, never the count.
//
//   velloquin::CountPill{.value = 12};                      // muted
//   velloquin::CountPill{.value = due, .tint = p.accent};
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct CountPill {
  std::int64_t value = 0;
  /// None: the palette's muted colour.
  std::optional<ui::Color> tint = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
