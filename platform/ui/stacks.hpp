// Stacks, spacers and groups: the builders whose call tree mirrors a layout.
//
//   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, {
//       ui::Text("Heute"),
//       ui::Spacer(),
//   });
//   ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline}, {day, month});
//
// Empty views are left out (an absent optional child takes no spacing); the children
// of a `Group` become children of the stack it stands in.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/ui/view.hpp"

namespace ui {

/// Spacing between stack children when none is given.
inline constexpr double kDefaultSpacing = 8;
/// A spacer's minimum length when none is given.
inline constexpr double kDefaultSpacerMinLength = 8;

struct VStackOptions {
  HorizontalAlignment alignment = HorizontalAlignment::center;
  std::optional<double> spacing = std::nullopt;
};
struct HStackOptions {
  VerticalAlignment alignment = VerticalAlignment::center;
  std::optional<double> spacing = std::nullopt;
};
struct ZStackOptions {
  Alignment alignment = Alignment::center;
};

View VStack(const VStackOptions& options, std::vector<View> children);
View VStack(std::vector<View> children);
View HStack(const HStackOptions& options, std::vector<View> children);
View HStack(std::vector<View> children);
View ZStack(const ZStackOptions& options, std::vector<View> children);
View ZStack(std::vector<View> children);

/// Flexible space along the stack it stands in, at least `minLength`.
View Spacer(std::optional<double> minLength = std::nullopt);

/// Several views that count as separate children of the stack around them.
View Group(std::vector<View> children);

/// Nothing: no size, no drawing.
inline View EmptyView() { return View(); }

}  // namespace ui
