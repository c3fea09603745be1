// Figures that roll to their new value when a widget reloads: texts marked for a
// numeric transition are paired between the old and the new drawing, and while the
// roll runs the new drawing shows the figure counting from the old value to the new.
//
//   auto rolls = host::desktop::numericRolls(before, after);      // empty: nothing to animate
//   ui::LaidOutWidget frame = host::desktop::rollFrame(after, rolls, 0.5);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.hpp"

namespace host::desktop {

/// How long a figure takes to reach its new value.
inline constexpr double kNumericRollSeconds = 0.3;

/// A figure in a text: what comes before and after it, its value and its decimals
/// (after a decimal comma).
struct TextFigure {
  std::string prefix;
  double value = 0;
  int decimals = 0;
  std::string suffix;
};

/// The first number in `text` ("12", "1,5 h", "noch 3"); absent without one.
std::optional<TextFigure> findFigure(std::string_view text);

/// The figure's text with `value` written in its place, with the figure's decimals.
std::string withValue(const TextFigure& figure, double value);

struct NumericRoll {
  /// The text element's place among the marked texts of the new drawing.
  std::size_t index = 0;
  double from = 0;
  double to = 0;
  TextFigure figure;  // of the new text
};

/// The marked texts whose figure changed, paired in drawing order; none when the two
/// drawings do not have the same marked texts around their figures.
std::vector<NumericRoll> numericRolls(const ui::LaidOutWidget& before, const ui::LaidOutWidget& after);

/// `after` with each rolling figure at `progress` (0 … 1, eased) of its way.
ui::LaidOutWidget rollFrame(const ui::LaidOutWidget& after, const std::vector<NumericRoll>& rolls, double progress);

}  // namespace host::desktop
