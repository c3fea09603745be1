#include "platform/widgetkit/widget_bundle.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "platform/widgetkit/host_commands.hpp"

namespace widgetkit {

const Widget* WidgetBundle::widget(std::string_view kind) const {
  for (const auto& w : widgets_) {
    if (w.kind() == kind) return &w;
  }
  return nullptr;
}

int WidgetBundle::run(const WidgetBundle& bundle, int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  const int status = runHostCommand(bundle, words, std::cout, std::cerr);
  std::cout.flush();
  return status;
}

}  // namespace widgetkit
