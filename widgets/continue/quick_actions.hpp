// Accent chips that open the organiser to create a note, a task and (when wide) an
// appointment.
//
//   velloquin::continue_::QuickActions{.wide = family == ui::WidgetFamily::systemLarge};
#pragma once

#include <string>

#include "platform/ui/ui.hpp"

namespace velloquin::continue_ {

struct QuickActions {
  /// Adds the appointment chip.
  bool wide = false;

  /// One chip: a link whose label is the symbol and the text on a soft accent capsule.
  static ui::View chip(const std::string& symbol, const char* text, const std::string& url);

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::continue_
