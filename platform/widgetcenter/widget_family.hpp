// Widget families: the sizes a widget can be placed in, with their size in points.
//
// The platform names ("systemSmall" …) are what files and the widget centre carry; the
// short names ("small" …) are what people type on a command line. Both parse. Menus and
// windows show the German title ("Klein" …).
//
//   auto family = widgetkit::parseWidgetFamily("medium");      // systemMedium
//   widgetkit::familyName(*family);                             // "systemMedium"
//   widgetkit::displaySize(*family);                            // {364, 170}
//   widgetkit::familyTitle(*family);                            // "Mittel"
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/ui/widget_family.hpp"

namespace widgetkit {

/// The families as the view environment carries them.
using WidgetFamily = ui::WidgetFamily;

inline constexpr std::array<WidgetFamily, 4> allWidgetFamilies{
    WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
    WidgetFamily::systemExtraLarge};

/// A width and height in points.
struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

/// The platform name, e.g. "systemExtraLarge".
std::string_view familyName(WidgetFamily family);
/// The command-line name, e.g. "extraLarge".
std::string_view shortFamilyName(WidgetFamily family);
/// The name people read in menus and windows, in German, e.g. "Extragroß".
std::string_view familyTitle(WidgetFamily family);
/// Either name, exactly as spelled (case matters); anything else is absent.
std::optional<WidgetFamily> parseWidgetFamily(std::string_view text);
/// The widget's size in points.
Size displaySize(WidgetFamily family);

}  // namespace widgetkit
