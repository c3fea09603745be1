// The menu of a widget on the desktop ("Widget bearbeiten …", its sizes, "Entfernen",
// "Widgets hinzufügen …"): each item starts this program again with the matching
// command, passing on how the host draws (`--now`, `--scheme`, `--mode`) to the windows.
//
//   host::desktop::WidgetMenu menu({"--now", "2026-03-02T10:15"}, std::cerr);
//   tile.keepMenu(menu.open(tile.installed(), tile.widget(), event));
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host::desktop {

class WidgetMenu {
 public:
  WidgetMenu(std::vector<std::string> passedOn, std::ostream& err) : passedOn_(std::move(passedOn)), err_(err) {}

  /// Pops the menu up at the pointer; the caller keeps it until the next one.
  GtkWidget* open(const widgetkit::InstalledWidget& installed, const widgetkit::Widget& widget, GdkEvent* event);

  /// Starts this program with `arguments` (and, for a `window`, the look passed on);
  /// `failure` is told to the user when that does not work.
  void spawnSelf(std::vector<std::string> arguments, const std::string& failure, bool window) const;

 private:
  struct Item;
  void addItem(GtkWidget* menu, const std::string& label, std::vector<std::string> arguments, std::string failure,
               bool sensitive = true, bool window = false);

  std::vector<std::string> passedOn_;
  std::ostream& err_;
};

}  // namespace host::desktop
