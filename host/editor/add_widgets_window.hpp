// "Widgets hinzufügen": every widget in bundle order with its name, description and a
// live preview of each size; a click on a size places the widget there.
//
// A program that links this library hands it to the host (services.hpp), so `add`
// without a kind opens it.
#pragma once

#include "host/services.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host::editor {

/// Runs the window until it is closed; the exit status. Its previews are drawn in `look`.
int runAddWidgetsWindow(const widgetkit::WidgetBundle& bundle, const WindowLook& look);

}  // namespace host::editor
