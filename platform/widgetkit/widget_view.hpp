// What a widget's content function gives the host for one entry: a view of the view
// layer, which the host lays out and draws.
//
//   widgetkit::WidgetView view = widget.view(entry).value();
//   ui::LaidOutWidget laidOut = ui::layoutWidget(view, options);
#pragma once

#include <any>

#include "platform/ui/view.hpp"

namespace widgetkit {

using WidgetView = ui::View;

/// The configuration intent of a configurable widget, as the host built it. Holds the
/// provider's `Intent`, a `std::shared_ptr` to one, or an `appintents::AnyIntent` of that
/// type; empty means the default configuration. Static widgets ignore it.
using WidgetConfiguration = std::any;

}  // namespace widgetkit
