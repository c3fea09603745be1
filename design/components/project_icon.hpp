// A project's emoji (or short text) centred on a softly tinted rounded square; the folder
// emoji when the project has none.
//
//   velloquin::ProjectIcon{.icon = project.icon, .size = 26, .tint = projectColor};
#pragma once

#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

struct ProjectIcon {
  std::optional<std::string> icon = std::nullopt;
  double size = 0;
  /// None: the palette's accent.
  std::optional<ui::Color> tint = std::nullopt;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
