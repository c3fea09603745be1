// The widgets a program offers, in the order the host lists them, and the host's entry:
// a program's `main` hands its bundle type (anything whose `body()` gives the bundle) to
// `WidgetBundle::main`, which answers the command line (host_commands.hpp).
//
//   widgetkit::WidgetBundle bundle{{ClockWidget{}.body(), BoardWidget{}.body()}};
//   bundle.widget("Clock");   // the clock widget, or nullptr for an unknown kind
//
//   struct ClockBundle { widgetkit::WidgetBundle body() const; };
//   int main(int argc, char** argv) { return widgetkit::WidgetBundle::main<ClockBundle>(argc, argv); }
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

  /// Runs the host command `argv` names; the exit status (0, or 2 with a German message).
  template <class Bundle>
  static int main(int argc, char** argv) {
    return run(Bundle{}.body(), argc, argv);
  }
  static int run(const WidgetBundle& bundle, int argc, char** argv);

 private:
  std::vector<Widget> widgets_;
};

}  // namespace widgetkit
