// A small round plus that opens a URL, for adding an item from a widget header.
//
//   velloquin::AddLink{.url = velloquin::DeepLink::make("aufgabe", std::nullopt, {{"neu", "1"}})};
#pragma once

#include <string>

#include "platform/ui/view.hpp"

namespace velloquin {

struct AddLink {
  std::string url;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin
