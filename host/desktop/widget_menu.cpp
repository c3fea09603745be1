/*
 * Builds the GTK popup menu of one desktop widget, in which each item starts the running
 * executable again with a command. `open` adds the items through `addItem`, which hangs a
 * heap-allocated `Item` on the item's "activate" signal. GLib deletes that `Item` when the
 * connection's closure is destroyed. On activation, `spawnSelf` finds the executable through
 * /proc/self/exe, puts it first, adds the passed-on options for window items, and tells the user
 * the failure text if the child cannot be started or does not succeed. Each `Item` points back at
 * its `WidgetMenu`, so the menu object must outlive the GTK menus it opens.
 */
#include "host/desktop/widget_menu.hpp"

#include <fmt/format.h>

#include "host/desktop/callback_guard.hpp"
#include "host/desktop/desktop_notice.hpp"
#include "platform/ui/c_handles.hpp"

namespace host::desktop {

// What one menu item needs when activated; the destroy notify given to g_signal_connect_data
// deletes it, so it lives exactly as long as the signal connection.
struct WidgetMenu::Item {
  const WidgetMenu* menu;
  std::vector<std::string> arguments;
  std::string failure;
  bool window;
};

void WidgetMenu::spawnSelf(std::vector<std::string> arguments, const std::string& failure, bool window) const {
  // The link target is the running binary, so the child runs the same program; a null result
  // (unreadable link) is reported at once and nothing is spawned.
  ui::GStringPtr self(g_file_read_link("/proc/self/exe", nullptr));
  if (!self) {
    tellUser(failure, err_);
    return;
  }
  arguments.insert(arguments.begin(), self.get());
  // Only window items get the passed-on options, e.g. {"edit", id} becomes {self, "edit", id,
  // "--now", "…"}; "Entfernen" gets none.
  if (window) arguments.insert(arguments.end(), passedOn_.begin(), passedOn_.end());
  // The callback may run after spawnSelf returns, so it copies the failure text and holds only a
  // reference to the stream, which must outlive the child.
  std::ostream& err = err_;
  spawnWatched(arguments, [failure, &err](bool succeeded) {
    if (!succeeded) tellUser(failure, err);
  });
}

void WidgetMenu::addItem(GtkWidget* menu, const std::string& label, std::vector<std::string> arguments,
                         std::string failure, bool sensitive, bool window) {
  GtkWidget* item = gtk_menu_item_new_with_label(label.c_str());
  gtk_widget_set_sensitive(item, sensitive);
  // The unary plus turns the captureless lambda into a plain function pointer that G_CALLBACK can
  // cast.
  auto activate = +[](GtkMenuItem*, gpointer data) {
    auto* chosen = static_cast<Item*>(data);
    // spawnSelf takes its vector by value, so each activation works on a copy and repeated clicks
    // always start from the item's original arguments.
    guarded(chosen->menu->err_, chosen->failure, [&] { chosen->menu->spawnSelf(chosen->arguments, chosen->failure, chosen->window); });
  };
  g_signal_connect_data(item, "activate", G_CALLBACK(activate), new Item{this, std::move(arguments), std::move(failure), window},
                        [](gpointer data, GClosure*) { delete static_cast<Item*>(data); },
                        static_cast<GConnectFlags>(0));
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

GtkWidget* WidgetMenu::open(const widgetkit::InstalledWidget& installed, const widgetkit::Widget& widget, GdkEvent* event) {
  GtkWidget* menu = gtk_menu_new();
  const std::string& id = installed.id;
  addItem(menu, "Widget bearbeiten …", {"edit", id}, "Der Dialog „Widget bearbeiten“ konnte nicht geöffnet werden", true,
          true);
  // One size item per supported family; the family the widget already has is shown but disabled.
  for (widgetkit::WidgetFamily family : widget.declaration().supportedFamilies) {
    const std::string name(widgetkit::shortFamilyName(family));
    addItem(menu, fmt::format("Größe: {}", widgetkit::familyTitle(family)), {"edit", id, "--family", name},
            fmt::format("Die Größe konnte nicht geändert werden ({})", name), family != installed.family);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  addItem(menu, "Entfernen", {"remove", id}, "Das Widget konnte nicht entfernt werden");
  addItem(menu, "Widgets hinzufügen …", {"add"}, "Das Fenster „Widgets hinzufügen“ konnte nicht geöffnet werden", true, true);
  gtk_widget_show_all(menu);
  gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
  return menu;
}

}  // namespace host::desktop
