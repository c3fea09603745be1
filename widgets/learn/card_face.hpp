// The text of a flash card: the front, and once turned over a rule and the back; or a
// cloze text whose gaps show as a bold accent "⋯" until the card is turned over, then as
// the hidden words, semibold, in accent and underlined.
//
//   velloquin::learn::CardFace{.card = card, .revealed = entry.revealed, .size = 13.5, .lines = 4};
#pragma once

#include <string>

#include "data/snapshot.hpp"
#include "design/palette.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin::learn {

struct CardFace {
  CardItem card;
  bool revealed = false;
  /// Font size of the front (and of a cloze text); the back is a little smaller.
  double size = 0;
  /// Lines for the front while hidden and for the back.
  int lines = 0;
  /// Tighter spacing and a larger back for the small family.
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }

  /// A cloze text as styled runs: plain text, then each "{{gap}}" hidden or shown. An
  /// unclosed "{{" stays as typed.
  static ui::Text cloze(const std::string& text, bool revealed, const Palette& p);
};

}  // namespace velloquin::learn
