// The Continue widget's view of one entry: the newest paper or note as a resume card,
// the few before it as rows, and chips to create something new. Every tap opens the
// organiser; the widget itself opens the newest item (or the notes when there is none).
//
//   ui::View view = velloquin::continue_::ContinueWidgetView{.entry = ContinueEntry::make(data)};
#pragma once

#include "platform/ui/ui.hpp"
#include "widgets/continue/continue_entry.hpp"

namespace velloquin::continue_ {

struct ContinueWidgetView {
  ContinueEntry entry;

  /// Reads the widget family from the environment it is laid out in.
  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::continue_
