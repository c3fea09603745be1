// The Learn widget's view of one entry: the next due card with the button that turns it
// over and, once turned, the grade buttons; the counts of what is left; a done view when
// the queue is empty. Turning over and grading run in place; every other tap opens the
// learning screen (starting at once while a card is shown).
//
//   ui::View view = velloquin::learn::LearnWidgetView{.entry = LearnEntry::make(data, config, now)};
#pragma once

#include "platform/ui/ui.hpp"
#include "widgets/learn/learn_entry.hpp"

namespace velloquin::learn {

struct LearnWidgetView {
  LearnEntry entry;

  /// Reads the widget family from the environment it is laid out in.
  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::learn
