// A figure of a project in a small tile: the value large, a label under it.
//
//   ui::View tile = StatTile{.p = p, .value = "62 %", .label = "geschrieben"};
#pragma once

#include <optional>
#include <string>

#include "design/palette.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::project {

struct StatTile {
  Palette p;
  std::string value;
  std::string label;
  std::optional<ui::Color> tint = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::project
