// Colours from the snapshot's colour texts: six hexadecimal digits, optionally after
// one "#", with spaces or tabs around them allowed.
//
//   std::optional<ui::Color> c = velloquin::colorFromHex(project.color);   // "#9c5a2e"
//   ui::View dot = Dot(c.value_or(p.accent), 6);
#pragma once

#include <optional>
#include <string>

#include "platform/ui/color.hpp"

namespace velloquin {

/// An opaque sRGB colour, or none when the text is absent or not a colour text.
/// Line breaks around the digits are not trimmed, so they make the text invalid.
std::optional<ui::Color> colorFromHex(const std::optional<std::string>& text);

}  // namespace velloquin
