// What every host command works with: the bundle, the two output streams and the
// on-screen services, and the helpers that check a command's arguments, find the widget
// it names and turn failures into German messages with their exit status.
//
//   ExitStatus removeCommand(CommandContext& context, const HostOptions& options) {
//     const auto counted = context.expectArguments(options, 1, 1, "remove KENNUNG");
//     if (counted.failed()) return context.fail(counted.error());
//     …
//     return ExitStatus::ok;
//   }
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/exit_status.hpp"
#include "host/drawing.hpp"
#include "host/help.hpp"
#include "host/options.hpp"
#include "host/services.hpp"
#include "platform/widgetkit/widget.hpp"
#include "platform/widgetkit/widget_bundle.hpp"
#include "platform/widgetkit/widget_configuration.hpp"

namespace host {

/// The widget, family and configuration a drawing command asks for.
struct ShownWidget {
  const widgetkit::Widget* widget = nullptr;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  widgetkit::WidgetConfiguration configuration;
};

struct CommandContext {
  const widgetkit::WidgetBundle& bundle;
  std::ostream& out;
  std::ostream& err;
  const HostServices& services;

  /// Says `message` on `err`: the request is wrong.
  ExitStatus fail(std::string_view message);
  /// Says the error's message; its kind gives the status.
  ExitStatus fail(const HostError& error);
  /// Says `message`: carrying out a sound request failed.
  ExitStatus failAtRunTime(std::string_view message);
  /// Says `message`: another host listens already.
  ExitStatus anotherHostRuns(std::string_view message);
  /// `ok` once everything written to `out` has arrived; a result that was lost (a full
  /// disk, a closed pipe) is a failure like any other.
  ExitStatus delivered();

  /// Success when the command got between `least` and `most` arguments; else what to say,
  /// with the command's `usage`.
  [[nodiscard]] HostOutcome expectArguments(const HostOptions& options, std::size_t least, std::size_t most,
                                            std::string_view usage) const;
  /// The widget the first argument names, in the size and with the settings asked for.
  HostResult<ShownWidget> resolveShown(const HostOptions& options) const;
  /// The kinds, actions and entities a command's help lists.
  HelpNames helpNames() const;
  /// The program's name, for usage lines.
  static const std::string& program();
};

DrawingOptions drawingOptions(const HostOptions& options, widgetkit::WidgetFamily family);

}  // namespace host
