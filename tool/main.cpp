// velloquin-widgets: asks the widget host to reload widgets, or lists the installed ones.
//
//   velloquin-widgets reload                      every widget
//   velloquin-widgets reload VelloquinToDos …     those kinds, in the order given
//   velloquin-widgets installed                   [{"family":"systemSmall","kind":"…"},…]
//
// Failures print a German message on standard error and end with status 2.
#include <algorithm>
#include <csignal>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/velloquin_identity.hpp"
#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/widgetcenter/widget_center.hpp"
#include "tool/process_end.hpp"
#include "tool/widget_kinds.hpp"

namespace velloquin {
namespace {

using Clock = std::chrono::steady_clock;

/// The main thread has nothing of its own to do while it waits: the widget centre
/// answers on its own thread and ends the process from there.
void runMainLoopUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

[[noreturn]] void reload(const std::vector<std::string>& requested) {
  auto& center = widgetkit::WidgetCenter::shared();
  // One sink for every request, so waiting for a full queue is bounded for all together.
  const auto socket = std::make_shared<widgetkit::SocketReloadSink>();
  center.setSink(socket);
  if (requested.empty()) {
    center.reloadAllTimelines();
  } else {
    // Every kind is checked before the first request, so a typo reloads nothing.
    for (const auto& kind : requested) {
      if (!isAcceptedKind(kind)) fail("Unbekannte Widget-Art: " + kind);
    }
    for (const auto& kind : requested) center.reloadTimelines(kind);
  }
  if (const auto lost = socket->undelivered(); lost > 0) {
    fail(fmt::format("Der Widget-Host nimmt keine Anfragen an: {} von {} nicht zugestellt", lost,
                     std::max<std::size_t>(requested.size(), 1)));
  }
  runMainLoopUntil(Clock::now() + std::chrono::milliseconds(400));
  finish("");
}

void printConfigurations(widgetkit::CurrentConfigurations result) {
  if (!result) fail("WidgetKit: " + result.error().localizedDescription);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& widget : result.value()) {
    list.push_back({{"kind", widget.kind}, {"family", std::string(widgetkit::familyName(widget.family))}});
  }
  std::string output;
  try {
    output = list.dump();
  } catch (const nlohmann::json::exception&) {  // a text that is not UTF-8
    output = "[]";
  }
  finish(output);
}

[[noreturn]] void installed() {
  widgetkit::WidgetCenter::shared().getCurrentConfigurations(printConfigurations);
  runMainLoopUntil(Clock::now() + std::chrono::seconds(5));
  fail("Keine Antwort von WidgetKit");
}

}  // namespace
}  // namespace velloquin

int main(int argc, char** argv) {
  // A closed output pipe should end in our exit status, not in a signal.
  std::signal(SIGPIPE, SIG_IGN);
  widgetkit::adoptHostIdentity(velloquin::velloquinIdentity());
  velloquin::kinds();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

  if (!args.empty() && args.front() == "reload") velloquin::reload({args.begin() + 1, args.end()});
  if (!args.empty() && args.front() == "installed") velloquin::installed();
  velloquin::fail("Aufruf: velloquin-widgets reload [Art …] | installed");
}
