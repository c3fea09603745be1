// What a widget's content function gives the host for one entry: a view of the drawing
// layer. The kit only passes it on, so it stays opaque here; the host casts it back to
// the drawing layer's view type.
//
//   widgetkit::WidgetView view = widget.view(entry).value();
//   auto* drawable = std::any_cast<SomeViewType>(&view);
#pragma once

#include <any>

namespace widgetkit {

using WidgetView = std::any;

/// The configuration intent of a configurable widget, as the host built it. Holds the
/// provider's `Intent`, a `std::shared_ptr` to one, or an `appintents::AnyIntent` of that
/// type; empty means the default configuration. Static widgets ignore it.
using WidgetConfiguration = std::any;

}  // namespace widgetkit
