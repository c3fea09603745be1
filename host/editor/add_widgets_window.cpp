/*
 * Builds and runs the GTK window that lists each catalogue item with a scaled preview button per
 * size, and places that kind on the desktop when a size is clicked. runAddWidgetsWindow resolves
 * the registry path, starts GTK, builds one itemBox per item while a ContainerRedirect is in
 * force, and then runs gtk_main until the window is destroyed. The AddWindow on its stack is the
 * shared state. Each button's SizeChoice points back to it, and its previews vector keeps each
 * WidgetPreview alive for the drawing area that draws from it. A failed placement is shown in the
 * status label and turns the exit status to 1.
 */
#include "host/editor/add_widgets_window.hpp"

#include <gtk/gtk.h>

#include <iostream>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "platform/appintents/intent_registry.hpp"
#include "platform/foundation/group_container.hpp"
#include "host/editor/widget_preview.hpp"
#include "host/commands.hpp"
#include "host/widget_catalogue.hpp"
#include "host/registry_edits.hpp"
#include "platform/foundation/terminal_text.hpp"
#include "host/exit_status.hpp"

namespace host::editor {
namespace {

// Previews in this window are drawn at half their point size, so a size 170 points wide asks for
// 85 pixels.
constexpr double kPreviewScale = 0.5;

struct AddWindow {
  const widgetkit::WidgetBundle* bundle = nullptr;
  std::filesystem::path registry;
  GtkWidget* status = nullptr;
  std::vector<std::unique_ptr<WidgetPreview>> previews;
  // Starts at 0 and is only ever set to 1. One failed click makes the whole run end with 1, even
  // after later successes.
  int exitStatus = 0;
  WindowLook look;
};

// Allocated once per size button. It copies the kind, name and size, so the callback does not
// depend on the catalogue item. It is deleted by the signal's destroy notify when the button goes
// away.
struct SizeChoice {
  AddWindow* window;
  std::string kind;
  std::string name;
  CatalogueSize size;
};

void place(GtkButton*, gpointer data) {
  const auto* choice = static_cast<const SizeChoice*>(data);
  auto* window = choice->window;
  // The widget is placed with an empty settings argument, and the family comes from the clicked
  // size.
  auto placed = placeWidget(*window->bundle, window->registry, choice->kind, choice->size.family, {},
                            appintents::IntentRegistry::shared());
  if (placed) {
    gtk_label_set_text(GTK_LABEL(window->status),
                       fmt::format("„{}“ ({}) hinzugefügt", choice->name, choice->size.title).c_str());
  } else {
    gtk_label_set_text(GTK_LABEL(window->status), placed.error().message.c_str());
    // The status label shows the error, and the window stays open for further clicks.
    window->exitStatus = 1;
  }
}

GtkWidget* label(const std::string& text, const char* cssClass = nullptr) {
  GtkWidget* l = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(l), 0);
  gtk_label_set_line_wrap(GTK_LABEL(l), TRUE);
  if (cssClass) gtk_style_context_add_class(gtk_widget_get_style_context(l), cssClass);
  return l;
}

GtkWidget* itemBox(AddWindow& window, const CatalogueItem& item) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  GtkWidget* name = label(item.displayName);
  PangoAttrList* bold = pango_attr_list_new();
  pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  pango_attr_list_insert(bold, pango_attr_scale_new(1.2));
  gtk_label_set_attributes(GTK_LABEL(name), bold);
  pango_attr_list_unref(bold);
  gtk_box_pack_start(GTK_BOX(box), name, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), label(item.description, "dim-label"), FALSE, FALSE, 0);

  GtkWidget* sizes = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  // Looked up once per item; the previews for all of the item's sizes are made from it.
  const widgetkit::Widget* widget = window.bundle->widget(item.kind);
  for (const auto& size : item.sizes) {
    GtkWidget* button = gtk_button_new();
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    gtk_widget_set_tooltip_text(button, fmt::format("„{}“ in der Größe {} hinzufügen", item.displayName,
                                                    size.title).c_str());
    GtkWidget* inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    auto preview = WidgetPreview::make(*widget, widgetkit::WidgetConfiguration{}, size.family, EntrySource::preview, window.look);
    // A size without a preview still gets its button, with only the title inside.
    if (preview) {
      gtk_box_pack_start(GTK_BOX(inner), preview->area(kPreviewScale), FALSE, FALSE, 0);
      // The area's draw handler points at this preview, so the window's vector must hold it until
      // gtk_main returns.
      window.previews.push_back(std::move(preview));
    }
    GtkWidget* title = gtk_label_new(size.title.c_str());
    gtk_box_pack_start(GTK_BOX(inner), title, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(button), inner);
    auto* choice = new SizeChoice{&window, item.kind, item.displayName, size};
    g_signal_connect_data(button, "clicked", G_CALLBACK(place), choice,
                          [](gpointer data, GClosure*) { delete static_cast<SizeChoice*>(data); }, GConnectFlags{});
    gtk_widget_set_valign(button, GTK_ALIGN_END);
    gtk_box_pack_start(GTK_BOX(sizes), button, FALSE, FALSE, 0);
  }
  gtk_box_pack_start(GTK_BOX(box), sizes, FALSE, FALSE, 0);
  return box;
}

}  // namespace

int runAddWidgetsWindow(const widgetkit::WidgetBundle& bundle, const WindowLook& look) {
  auto registry = installedWidgetsRegistry();
  if (!registry) {
    std::cerr << foundation::terminalSafe(registry.error().message) << '\n';
    // Exits with 2 before GTK is touched, so a registry that cannot be located is reported even
    // without a display.
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "Das Fenster kann nicht geöffnet werden: keine Verbindung zum Bildschirm\n";
    return exitCode(ExitStatus::badRequest);  // as without a display at all: a restart cannot mend it
  }
  // The window's own controls in the scheme the host draws in, not only its previews.
  if (look.scheme == ui::ColorScheme::dark) {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  }
  // Lives in this frame for the whole gtk_main loop. The SizeChoice objects and draw handlers
  // point into it.
  AddWindow window{&bundle, registry.value(), nullptr, {}, 0, look};
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), "Widgets hinzufügen");
  gtk_window_set_default_size(GTK_WINDOW(top), 860, 720);
  g_signal_connect(top, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* outer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  GtkWidget* list = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  {
    // The previews show the built-in sample, whatever the organiser wrote: while they are
    // laid out, the shared containers point below a file, where nothing can be read.
    const foundation::ContainerRedirect sampleOnly(registry.value());
    for (const auto& item : widgetCatalogue(bundle)) {
      gtk_box_pack_start(GTK_BOX(list), itemBox(window, item), FALSE, FALSE, 0);
      gtk_box_pack_start(GTK_BOX(list), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL), FALSE, FALSE, 0);
    }
  }
  gtk_container_add(GTK_CONTAINER(scrolled), list);
  gtk_box_pack_start(GTK_BOX(outer), scrolled, TRUE, TRUE, 0);
  // The status label is created after the item boxes are built, but no click can reach place
  // before gtk_main runs, so its pointer is set in time.
  window.status = label("Eine Größe anklicken, um das Widget auf den Schreibtisch zu legen.");
  gtk_widget_set_margin_start(window.status, 12);
  gtk_widget_set_margin_end(window.status, 12);
  gtk_widget_set_margin_top(window.status, 8);
  gtk_widget_set_margin_bottom(window.status, 8);
  gtk_box_pack_start(GTK_BOX(outer), window.status, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(top), outer);
  gtk_widget_show_all(top);
  gtk_main();
  // gtk_main returns once the window's destroy signal has quit it; the status collected from the
  // clicks is returned.
  return window.exitStatus;
}

}  // namespace host::editor
