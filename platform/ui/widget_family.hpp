// The size a widget is drawn in, as the view environment hands it to the views, which
// lay themselves out by it. Header only: the widget-centre client names families too and
// links nothing of the view layer.
//
//   switch (env.widgetFamily) { case ui::WidgetFamily::systemSmall: … }
//   ui::widgetFamilyName(ui::WidgetFamily::systemLarge);   // "systemLarge"
#pragma once

#include <string_view>

namespace ui {

enum class WidgetFamily {
  /// A square tile, the smallest widget.
  systemSmall,
  /// Two small tiles wide, one high.
  systemMedium,
  /// Two small tiles wide, two high.
  systemLarge,
  /// Four small tiles wide, two high.
  systemExtraLarge,
};

/// The platform name, e.g. "systemExtraLarge".
constexpr std::string_view widgetFamilyName(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "systemSmall";
    case WidgetFamily::systemMedium: return "systemMedium";
    case WidgetFamily::systemLarge: return "systemLarge";
    case WidgetFamily::systemExtraLarge: return "systemExtraLarge";
  }
  return "systemSmall";  // a value cast from outside the enumerators
}

}  // namespace ui
