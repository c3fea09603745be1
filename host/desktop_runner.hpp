// The seam between the host's commands and the on-screen host: `desktop` runs the runner
// the program handed in (services.hpp), so programs and tests that do not link the
// toolkit keep all other commands.
//
//   host::DesktopRunner runner = [](const auto& bundle, const auto& request, auto& out, auto& err) { … };
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <ostream>

#include "platform/ui/color.hpp"
#include "host/rendering_mode.hpp"
#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

struct DesktopRequest {
  std::filesystem::path registry;
  /// Shows the gallery previews (sample data) instead of the timelines.
  bool preview = false;
  /// Absent: follow the desktop's light/dark preference.
  std::optional<ui::ColorScheme> scheme;
  WidgetRenderingMode mode = WidgetRenderingMode::fullColor;
  /// Options the host passes on to the windows it opens (`--now`, `--scheme`, `--mode`).
  std::vector<std::string> passedOn;
  /// Bound already, so only one host runs per user.
  widgetkit::ReloadListener* listener = nullptr;
  /// Run when the host must end the process at once (its display went away, or a round
  /// it cannot wait for is under way): what the caller cleans up after the runner returns.
  std::function<void()> beforeAbruptEnd;
  /// True once SIGINT, SIGTERM or SIGHUP came before the runner handles them itself (may
  /// be empty): the runner then ends as it would on them.
  std::function<bool()> endAsked;
};

/// Exit status (0 after a clean end).
using DesktopRunner =
    std::function<int(const widgetkit::WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err)>;

}  // namespace host
