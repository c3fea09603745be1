// "Widget bearbeiten …": a placed widget's size and settings, one row per parameter of
// its configuration intent. Every change is stored at once (as `edit --set` stores it)
// and the host is asked to redraw; the preview here follows.
//
// A program that links this library hands it to the host (services.hpp), so `edit`
// without changes opens it.
#pragma once

#include <string>

#include "host/services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host::editor {

/// Runs the window for the widget placed as `id` until it is closed; the exit status.
/// Its preview is drawn in `look`.
int runEditWidgetWindow(const widgetkit::WidgetBundle& bundle, const std::string& id, const WindowLook& look);

}  // namespace host::editor
