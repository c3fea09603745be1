// The optional on-screen parts a program hands its host: the desktop host and the two
// editor windows live in their own libraries, so programs and tests that do not link the
// toolkit keep every other command. What is left empty answers with a German refusal.
//
//   host::HostServices services{host::desktop::runDesktopHost, host::editor::runAddWidgetsWindow,
//                                    host::editor::runEditWidgetWindow};
//   host::runHost(bundle, argc, argv, services);
#pragma once

#include <functional>
#include <string>

#include "host/desktop_runner.hpp"
#include "host/preview_scratch.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

/// How the editor windows draw their previews: as the desktop host that opened them
/// (it passes its --scheme and --mode on; --now is the process's clock already).
struct WindowLook {
  ui::ColorScheme scheme = ui::ColorScheme::light;
  WidgetRenderingMode mode = WidgetRenderingMode::fullColor;
};

struct HostServices {
  /// `desktop`.
  DesktopRunner desktopRunner;
  /// "Widgets hinzufügen", for `add` without a kind where a display is; the exit status.
  std::function<int(const widgetkit::WidgetBundle&, const WindowLook&)> addWidgetsWindow;
  /// "Widget bearbeiten …", for `edit` without changes where a display is; the exit status.
  std::function<int(const widgetkit::WidgetBundle&, const std::string& id, const WindowLook&)> editWidgetWindow;
  /// What a preview that runs actions (`desktop --preview`, `tap --preview`) runs them on;
  /// left empty, such a preview starts from an empty scratch container.
  PreviewSeed previewSeed;
};

}  // namespace host
