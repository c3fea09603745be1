/*
 * Plugs this library's GTK window runners into the host's add and edit command hooks.
 */
#include "platform/widgetkit/editor/host_windows.hpp"

#include "platform/widgetkit/host_commands.hpp"

namespace widgetkit::editor {

void installHostWindows() {
  hostWindows().addWidgets = runAddWidgetsWindow;
  hostWindows().editWidget = runEditWidgetWindow;
}

}  // namespace widgetkit::editor
