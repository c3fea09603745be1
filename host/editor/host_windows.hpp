// The host's GTK windows: "Widgets hinzufügen" and "Widget bearbeiten …". A program that
// links this library hands both to the host (host_services.hpp), so `add` without a kind
// and `edit` without changes open them.
#pragma once

#include <string>

#include "host/host_services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host::editor {

/// Each runs its window until it is closed; the exit status.
/// Their previews drawn in `look`.
int runAddWidgetsWindow(const widgetkit::WidgetBundle& bundle, const WindowLook& look);
int runEditWidgetWindow(const widgetkit::WidgetBundle& bundle, const std::string& id, const WindowLook& look);

}  // namespace host::editor
