// Reading the registry of placed widgets from its JSON text: every entry checked, the
// first damaged one (or a fault anywhere in the text) named in a German error.
//
//   LoadedInstalledWidgets loaded = widgetkit::parseInstalledWidgets(text, path.string());
//   if (!loaded) std::cerr << loaded.error().localizedDescription;
#pragma once

#include <string>
#include <string_view>

#include "platform/widgetcenter/installed_widgets.hpp"

namespace widgetkit {

/// `source` names the file in messages.
LoadedInstalledWidgets parseInstalledWidgets(std::string_view json, const std::string& source);

}  // namespace widgetkit
