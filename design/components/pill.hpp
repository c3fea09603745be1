// A short label in a tinted capsule, shown verbatim. Unlike `CountPill` it gives way when
// space is short and its text is cut.
//
//   velloquin::Pill{.text = "2 überfällig", .tint = p.danger};
#pragma once

#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct Pill {
  std::string text;
  /// None: the palette's muted colour.
  std::optional<ui::Color> tint = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
