// The host's GTK windows: "Widgets hinzufügen" and "Widget bearbeiten …". A program that
// links this library calls `installHostWindows()` before running a command, so `add`
// without a kind and `edit` without changes open them.
#pragma once

#include <string>

#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit::editor {

void installHostWindows();

/// Each runs its window until it is closed; the exit status.
int runAddWidgetsWindow(const WidgetBundle& bundle);
int runEditWidgetWindow(const WidgetBundle& bundle, const std::string& id);

}  // namespace widgetkit::editor
