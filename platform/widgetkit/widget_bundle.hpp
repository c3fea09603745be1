// The widgets a program offers, in the order the host lists them. A program's `main`
// hands its bundle to the host it links, which answers the command line.
//
//   widgetkit::WidgetBundle bundle{{ClockWidget{}.body(), BoardWidget{}.body()}};
//   bundle.widget("Clock");   // the clock widget, or nullptr for an unknown kind
#pragma once

#include <string_view>
#include <vector>

#include "platform/widgetkit/widget.hpp"

namespace widgetkit {

class WidgetBundle {
 public:
  explicit WidgetBundle(std::vector<Widget> widgets) : widgets_(std::move(widgets)) {}

  const std::vector<Widget>& widgets() const { return widgets_; }
  /// The first widget of that kind (kinds are meant to be unique), or nullptr.
  const Widget* widget(std::string_view kind) const;

 private:
  std::vector<Widget> widgets_;
};

}  // namespace widgetkit
