// Even digits for fonts that have no tabular figures of their own. Asking for tabular
// figures ("tnum") does nothing in a font without them (the rounded design's has none),
// so a count like "1104" would keep its narrow ones and wide fours. Here every digit is
// widened, centred, to the font's widest digit, which is what tabular figures look like.
//
//   const DigitPads pads = digitPads(description);      // per digit, in Pango units
//   if (!pads.even()) …letter spacing pads.of('1') on each "1"…
#pragma once

#include <array>

#include <pango/pango.h>

namespace ui::layout {

struct DigitPads {
  /// Extra advance per digit 0–9, in Pango units; all 0 when the digits are even already.
  std::array<int, 10> pad{};

  bool even() const {
    for (const int p : pad) {
      if (p != 0) return false;
    }
    return true;
  }
  /// The pad of the ASCII digit `c`; 0 for any other character.
  int of(char c) const { return c >= '0' && c <= '9' ? pad[static_cast<std::size_t>(c - '0')] : 0; }
};

/// The pads that make the digits of `font` (with tabular figures asked for) as wide as
/// its widest digit, shaped in this thread's context. Remembered per font and size.
DigitPads digitPads(const PangoFontDescription* font);

}  // namespace ui::layout
