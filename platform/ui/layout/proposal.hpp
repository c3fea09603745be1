// The size a parent proposes to a child.
//
// Per axis a number (0, finite or infinity) or unspecified, which asks the child for
// its ideal size in that axis. A child answers with the size it chooses; it may ignore
// the proposal.
//
//   ui::layout::ProposedSize p{.width = 120};           // height unspecified
//   ui::layout::ProposedSize ideal = ui::layout::ProposedSize::unspecified();
#pragma once

#include <optional>

#include "platform/ui/geometry.hpp"

namespace ui::layout {

struct ProposedSize {
  std::optional<double> width;
  std::optional<double> height;

  static ProposedSize unspecified() { return {}; }
  static ProposedSize exactly(Size s) { return {s.width, s.height}; }
  static ProposedSize zero() { return {0.0, 0.0}; }
  static ProposedSize infinite() { return {infinity, infinity}; }

  std::optional<double> along(Axis a) const { return a == Axis::horizontal ? width : height; }
  static ProposedSize make(Axis main, std::optional<double> alongMain,
                           std::optional<double> across) {
    return main == Axis::horizontal ? ProposedSize{alongMain, across}
                                    : ProposedSize{across, alongMain};
  }
  /// The proposal with the insets taken off each specified axis (never below 0).
  ProposedSize inset(const EdgeInsets& e) const;
  friend bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

inline double along(const Size& s, Axis a) { return a == Axis::horizontal ? s.width : s.height; }
inline double across(const Size& s, Axis a) { return a == Axis::horizontal ? s.height : s.width; }
inline Axis otherAxis(Axis a) { return a == Axis::horizontal ? Axis::vertical : Axis::horizontal; }

inline ProposedSize ProposedSize::inset(const EdgeInsets& e) const {
  auto shrink = [](std::optional<double> v, double by) -> std::optional<double> {
    if (!v) return std::nullopt;
    return std::max(0.0, *v - by);
  };
  return {shrink(width, e.horizontal()), shrink(height, e.vertical())};
}

}  // namespace ui::layout
