// How the widget centre fails (which widgets are placed, where requests are heard): a
// German description for the user and a kind for code that tells the cases apart.
//
//   widgetkit::LoadedInstalledWidgets loaded = widgetkit::loadInstalledWidgets(path);
//   if (!loaded) std::cerr << loaded.error().localizedDescription << '\n';
#pragma once

#include <string>

namespace widgetkit {

struct [[nodiscard]] WidgetCenterError {
  enum class Kind {
    /// Neither XDG_CONFIG_HOME nor HOME says where the registry is.
    unknownFolder,
    /// The registry is there but cannot be read (no permission, not a regular file, too large).
    unreadable,
    /// The registry is read but is not a list of placed widgets.
    damaged,
    /// The query could not be started.
    notStarted,
    /// Another host listens for reload requests already.
    anotherHostListens,
    /// No listener can be opened: the private folder or the socket is unfit.
    channelUnavailable,
  };

  /// German, for the user.
  std::string localizedDescription;
  Kind kind = Kind::unreadable;

  friend bool operator==(const WidgetCenterError&, const WidgetCenterError&) = default;
};

}  // namespace widgetkit
