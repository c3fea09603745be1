// How one widget is laid out and drawn: its size, scale, scheme and mode, the host's
// accent colour, and the host facts the views read from the environment.
//
//   ui::RenderOptions o;
//   o.size = {364, 170};
//   o.family = ui::WidgetFamily::systemMedium;
//   o.colorScheme = ui::ColorScheme::dark;
//   ui::LaidOutWidget w = ui::layoutWidget(view, o);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/view.hpp"

namespace ui {

struct RenderOptions {
  Size size{170, 170};
  /// Device pixels per point of raster output.
  double scale = 2;
  ColorScheme colorScheme = ColorScheme::light;
  WidgetRenderingMode renderingMode = WidgetRenderingMode::fullColor;
  RGBA accentColor = defaultAccentColor();
  WidgetFamily family = WidgetFamily::systemSmall;
  /// The widget's kind, recorded in the layout dump.
  std::string kind;
  /// The entry's date: relative texts are worded against it; recorded in the dump.
  std::optional<foundation::Date> entryDate;
  std::shared_ptr<const Translations> translations;
  /// An intent from this widget is running: invalidatable content is drawn at half
  /// opacity.
  bool intentPending = false;
  /// Radius of the widget's continuous corners; 0 draws a plain rectangle.
  double cornerRadius = 0;
  /// Further environment values the host supplies.
  EnvironmentChange environment;
};

/// The environment the root view is laid out in.
EnvironmentValues rootEnvironment(const RenderOptions& options);

/// Lays `view` out in the widget's bounds: the view is proposed the widget's size and
/// centred in it.
LaidOutWidget layoutWidget(const View& view, const RenderOptions& options);

}  // namespace ui
