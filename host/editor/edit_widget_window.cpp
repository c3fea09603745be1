/*
 * Runs the GTK window that edits one placed widget: its size and each configuration parameter,
 * with every change stored at once through changePlacedWidget. runEditWidgetWindow finds the
 * placement by id, resolves its kind and builds the ConfigurationForm before GTK starts, so lookup
 * failures exit without opening a window. openEditWindow lays out one control per form row. Each
 * control's handler carries a heap Binding naming the EditWindow and the row, and calls
 * EditWindow::apply, which stores the change, replaces `placed` with the stored result and
 * rebuilds the preview. runUntilClosedOrRemoved then watches the registry file and closes the
 * window when the placement disappears from it.
 */
#include "host/editor/edit_widget_window.hpp"

#include <gtk/gtk.h>

#include <algorithm>
#include <iostream>
#include <utility>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "platform/appintents/intent_registry.hpp"
#include "platform/ui/c_handles.hpp"
#include "host/configuration_form.hpp"
#include "host/editor/widget_preview.hpp"
#include "host/configuration.hpp"
#include "host/widget_catalogue.hpp"
#include "host/registry_edits.hpp"
#include "platform/foundation/terminal_text.hpp"
#include "host/exit_status.hpp"

namespace host::editor {
namespace {

using appintents::IntentRegistry;

constexpr double kPreviewScale = 0.75;
// Title of the empty-valued row that an optional entity list offers first.
constexpr char kNoChoice[] = "Keine Auswahl";

// `placed` mirrors the registry entry as last stored. Every change starts from it and replaces it,
// so controls never work from stale settings.
struct EditWindow {
  const widgetkit::WidgetBundle* bundle = nullptr;
  const widgetkit::Widget* widget = nullptr;
  std::filesystem::path registry;
  widgetkit::InstalledWidget placed;
  GtkWidget* previewFrame = nullptr;
  GtkWidget* status = nullptr;
  std::unique_ptr<WidgetPreview> preview;
  int exitStatus = 0;
  WindowLook look;

  void showPreview() {
    // The old drawing area is destroyed before `preview` is reassigned. Its draw handler points at
    // the old WidgetPreview, which the assignment below frees.
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(previewFrame))) gtk_widget_destroy(old);
    // Rebuilt from the stored settings, not from the controls, so the preview shows what was
    // actually saved. If the configuration or the preview cannot be made, the frame stays empty.
    auto configuration = makeConfiguration(*widget, settingsFromRegistry(placed.configuration), IntentRegistry::shared());
    preview = configuration ? WidgetPreview::make(*widget, configuration.value(), placed.family, EntrySource::preview, look)
                            : nullptr;
    if (preview) {
      gtk_container_add(GTK_CONTAINER(previewFrame), preview->area(kPreviewScale));
      gtk_widget_show_all(previewFrame);
    }
  }

  // `family` is set only by the size menu, and `changes` only by the parameter controls. Either
  // way both go to changePlacedWidget in one call.
  void apply(std::optional<widgetkit::WidgetFamily> family, const appintents::ParameterAssignments& changes) {
    auto changed = changePlacedWidget(*bundle, registry, placed.id, family, changes, IntentRegistry::shared());
    // On failure, `placed` and the preview stay as they were, the error replaces the status text
    // and the run will end with 1.
    if (!changed) {
      gtk_label_set_text(GTK_LABEL(status), changed.error().message.c_str());
      exitStatus = 1;
      return;
    }
    placed = changed.value();
    gtk_label_set_text(GTK_LABEL(status), "Gespeichert");
    showPreview();
  }
};

/// What a control changes: the window and the parameter's name.
struct Binding {
  EditWindow* window;
  // A copy of the form row. The entity list writes its selected value here, so refills after a
  // search keep the current pick highlighted.
  FormRow row;
  // Set only for entity lists, to the GtkListBox that fillEntityList refills.
  GtkWidget* list = nullptr;
};

// Ownership passes to the signal connection made by connect, whose destroy notify deletes the
// Binding with the control.
Binding* bind(EditWindow& window, const FormRow& row) { return new Binding{&window, row}; }

void connect(GtkWidget* widget, const char* signal, GCallback callback, Binding* binding) {
  g_signal_connect_data(widget, signal, callback, binding,
                        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags{});
}

GtkWidget* label(const std::string& text) {
  GtkWidget* l = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(l), 0);
  gtk_label_set_line_wrap(GTK_LABEL(l), TRUE);
  return l;
}

GtkWidget* sizeMenu(EditWindow& window) {
  GtkWidget* combo = gtk_combo_box_text_new();
  for (const auto family : window.widget->declaration().supportedFamilies) {
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(combo), std::string(widgetkit::shortFamilyName(family)).c_str(),
                              std::string(widgetkit::familyTitle(family)).c_str());
  }
  // The active id is set before the handler is connected, so building the menu stores nothing. The
  // builders below keep the same order for their initial values.
  gtk_combo_box_set_active_id(GTK_COMBO_BOX(combo), std::string(widgetkit::shortFamilyName(window.placed.family)).c_str());
  g_signal_connect(combo, "changed", G_CALLBACK(+[](GtkComboBox* box, gpointer data) {
                     const gchar* id = gtk_combo_box_get_active_id(box);
                     // A null id means no item is active, and that change is ignored.
                     if (id) static_cast<EditWindow*>(data)->apply(widgetkit::parseWidgetFamily(id), {});
                   }),
                   &window);
  return combo;
}

GtkWidget* menu(EditWindow& window, const FormRow& row) {
  GtkWidget* combo = gtk_combo_box_text_new();
  for (const auto& choice : row.choices) {
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(combo), choice.value.c_str(), choice.title.c_str());
  }
  // Without a selected value, the menu starts with no active item.
  if (row.selected) gtk_combo_box_set_active_id(GTK_COMBO_BOX(combo), row.selected->value.c_str());
  connect(combo, "changed", G_CALLBACK(+[](GtkComboBox* box, gpointer data) {
            auto* b = static_cast<Binding*>(data);
            if (const gchar* id = gtk_combo_box_get_active_id(box)) b->window->apply(std::nullopt, {{b->row.name, id}});
          }),
          bind(window, row));
  return combo;
}

GtkWidget* toggle(EditWindow& window, const FormRow& row) {
  GtkWidget* toggleSwitch = gtk_switch_new();
  // Any value other than the string "true", including none, starts the switch off.
  gtk_switch_set_active(GTK_SWITCH(toggleSwitch), row.value == "true");
  gtk_widget_set_halign(toggleSwitch, GTK_ALIGN_START);
  connect(toggleSwitch, "state-set", G_CALLBACK(+[](GtkSwitch*, gboolean on, gpointer data) -> gboolean {
            auto* b = static_cast<Binding*>(data);
            b->window->apply(std::nullopt, {{b->row.name, on ? "true" : "false"}});
            // Returning FALSE lets the switch's default handler move its state. The new value has
            // already gone to apply.
            return FALSE;
          }),
          bind(window, row));
  return toggleSwitch;
}

GtkWidget* number(EditWindow& window, const FormRow& row) {
  // A spin button holds a double: keep unbounded numbers within what it shows exactly.
  constexpr double kLargest = 1e12;
  // For example, a minimum of -9.2e18 becomes -1e12 here, and a maximum of 500 stays 500.
  const double low = std::max(static_cast<double>(row.minimum), -kLargest);
  const double high = std::min(static_cast<double>(row.maximum), kLargest);
  GtkWidget* spin = gtk_spin_button_new_with_range(low, high, 1);
  gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 0);
  // Text that does not parse as a number gives 0 from strtod.
  if (row.value) gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), std::strtod(row.value->c_str(), nullptr));
  gtk_widget_set_halign(spin, GTK_ALIGN_START);
  connect(spin, "value-changed", G_CALLBACK(+[](GtkSpinButton* button, gpointer data) {
            auto* b = static_cast<Binding*>(data);
            // Stored as the whole number the button shows; setting digits to 0 keeps the display
            // integral.
            b->window->apply(std::nullopt, {{b->row.name, std::to_string(gtk_spin_button_get_value_as_int(button))}});
          }),
          bind(window, row));
  return spin;
}

GtkWidget* textField(EditWindow& window, const FormRow& row) {
  GtkWidget* entry = gtk_entry_new();
  if (row.value) gtk_entry_set_text(GTK_ENTRY(entry), row.value->c_str());
  // Only Enter stores the text, so typing alone never calls apply.
  connect(entry, "activate", G_CALLBACK(+[](GtkEntry* field, gpointer data) {
            auto* b = static_cast<Binding*>(data);
            b->window->apply(std::nullopt, {{b->row.name, gtk_entry_get_text(field)}});
          }),
          bind(window, row));
  return entry;
}

GtkWidget* choiceRow(const FormChoice& choice) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  gtk_container_set_border_width(GTK_CONTAINER(box), 6);
  gtk_box_pack_start(GTK_BOX(box), label(choice.title), FALSE, FALSE, 0);
  if (choice.subtitle) {
    GtkWidget* subtitle = label(*choice.subtitle);
    gtk_style_context_add_class(gtk_widget_get_style_context(subtitle), "dim-label");
    gtk_box_pack_start(GTK_BOX(box), subtitle, FALSE, FALSE, 0);
  }
  GtkWidget* row = gtk_list_box_row_new();
  gtk_container_add(GTK_CONTAINER(row), box);
  // The row carries its value as a copied string that is freed with the row; the row-selected
  // handler reads it back.
  g_object_set_data_full(G_OBJECT(row), "value", g_strdup(choice.value.c_str()), g_free);
  return row;
}

/// Fills the list with `choices` (and "Keine Auswahl" first for an optional row), picking
/// the row's current value without storing it again.
void fillEntityList(Binding& binding, const std::vector<FormChoice>& choices) {
  GtkListBox* list = GTK_LIST_BOX(binding.list);
  // The flag tells the row-selected handler that selections made while refilling are not the
  // user's, so refilling stores nothing.
  g_object_set_data(G_OBJECT(list), "filling", GINT_TO_POINTER(1));
  GList* old = gtk_container_get_children(GTK_CONTAINER(list));
  // Destroying every old row first means results from an earlier search never mix with the new
  // ones.
  for (GList* it = old; it; it = it->next) gtk_widget_destroy(GTK_WIDGET(it->data));
  g_list_free(old);
  std::vector<FormChoice> shown;
  // The empty-valued row comes first. It is selected when nothing is chosen, because `current` is
  // then empty too.
  if (binding.row.optional) shown.push_back({"", kNoChoice, std::nullopt});
  shown.insert(shown.end(), choices.begin(), choices.end());
  const std::string current = binding.row.selected ? binding.row.selected->value : "";
  for (const auto& choice : shown) {
    GtkWidget* row = choiceRow(choice);
    gtk_list_box_insert(list, row, -1);
    // Each row whose value equals `current` is selected; in single mode, a later match takes the
    // selection from an earlier one.
    if (choice.value == current) gtk_list_box_select_row(list, GTK_LIST_BOX_ROW(row));
  }
  gtk_widget_show_all(binding.list);
  g_object_set_data(G_OBJECT(list), "filling", nullptr);
}

/// Lists what the query finds for the search text; the suggestions when it is empty.
void searchChanged(GtkSearchEntry* entry, gpointer data) {
  auto* b = static_cast<Binding*>(data);
  const std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
  // An emptied search brings back the form's own choices.
  if (text.empty()) {
    fillEntityList(*b, b->row.choices);
    return;
  }
  std::vector<FormChoice> choices;
  // A failed query lists nothing rather than keeping the old results.
  if (auto found = IntentRegistry::shared().entitiesMatching(b->row.type, text)) {
    for (const auto& e : found.value()) {
      choices.push_back(
          {e.id, e.display.title.key, e.display.subtitle ? std::optional(e.display.subtitle->key) : std::nullopt});
    }
  }
  fillEntityList(*b, choices);
}

GtkWidget* entityList(EditWindow& window, const FormRow& row) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  auto* binding = bind(window, row);
  binding->list = gtk_list_box_new();
  gtk_list_box_set_selection_mode(GTK_LIST_BOX(binding->list), GTK_SELECTION_SINGLE);
  if (row.searchable) {
    GtkWidget* search = gtk_search_entry_new();
    gtk_entry_set_placeholder_text(GTK_ENTRY(search), "Suchen");
    // Connected without a destroy notify. The Binding is freed by the list's row-selected
    // connection below.
    g_signal_connect(search, "search-changed", G_CALLBACK(searchChanged), binding);
    gtk_box_pack_start(GTK_BOX(box), search, FALSE, FALSE, 0);
  }
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scrolled), 150);
  gtk_container_add(GTK_CONTAINER(scrolled), binding->list);
  gtk_box_pack_start(GTK_BOX(box), scrolled, TRUE, TRUE, 0);
  // Filled before row-selected is connected. Later refills rely on the filling flag instead.
  fillEntityList(*binding, row.choices);
  connect(binding->list, "row-selected", G_CALLBACK(+[](GtkListBox* list, GtkListBoxRow* selected, gpointer data) {
            if (!selected || g_object_get_data(G_OBJECT(list), "filling")) return;
            auto* b = static_cast<Binding*>(data);
            const char* value = static_cast<const char*>(g_object_get_data(G_OBJECT(selected), "value"));
            // Recording the pick in the Binding's row keeps it selected when a search refills the
            // list. A row without a stored value is saved as an empty value.
            b->row.selected.emplace().value = value ? value : "";
            b->window->apply(std::nullopt, {{b->row.name, value ? value : ""}});
          }),
          binding);
  return box;
}

GtkWidget* control(EditWindow& window, const FormRow& row) {
  // Stepper and number both become a spin button; text, and anything the switch does not return
  // for, becomes a text field.
  switch (row.control) {
    case FormControl::menu: return menu(window, row);
    case FormControl::toggle: return toggle(window, row);
    case FormControl::stepper:
    case FormControl::number: return number(window, row);
    case FormControl::entityList: return entityList(window, row);
    case FormControl::text: break;
  }
  return textField(window, row);
}

/// Opens the window: the preview, the size menu, one row per setting (or a note that
/// there are none) and the status line.
GtkWidget* openEditWindow(EditWindow& window, const std::optional<ConfigurationForm>& form) {
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top),
                       fmt::format("Widget bearbeiten – {}", window.widget->declaration().displayName).c_str());
  // A height of -1 leaves the window's height to its content.
  gtk_window_set_default_size(GTK_WINDOW(top), 520, -1);
  g_signal_connect(top, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* outer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_container_set_border_width(GTK_CONTAINER(outer), 16);
  window.previewFrame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(window.previewFrame), GTK_SHADOW_NONE);
  gtk_box_pack_start(GTK_BOX(outer), window.previewFrame, FALSE, FALSE, 0);

  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_row_spacing(GTK_GRID(grid), 10);
  gtk_grid_set_column_spacing(GTK_GRID(grid), 16);
  int line = 0;
  gtk_grid_attach(GTK_GRID(grid), label("Größe"), 0, line, 1, 1);
  gtk_grid_attach(GTK_GRID(grid), sizeMenu(window), 1, line++, 1, 1);
  if (form) {
    for (const auto& row : form->rows) {
      GtkWidget* title = label(row.title);
      gtk_widget_set_valign(title, GTK_ALIGN_START);
      gtk_grid_attach(GTK_GRID(grid), title, 0, line, 1, 1);
      GtkWidget* edit = control(window, row);
      gtk_widget_set_hexpand(edit, TRUE);
      gtk_grid_attach(GTK_GRID(grid), edit, 1, line++, 1, 1);
    }
  } else {
    // Spans both columns when the widget has no configuration intent.
    gtk_grid_attach(GTK_GRID(grid), label("Dieses Widget hat keine Einstellungen."), 0, line++, 2, 1);
  }
  gtk_box_pack_start(GTK_BOX(outer), grid, FALSE, FALSE, 0);
  window.status = label("Änderungen gelten sofort.");
  gtk_style_context_add_class(gtk_widget_get_style_context(window.status), "dim-label");
  gtk_box_pack_start(GTK_BOX(outer), window.status, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(top), outer);
  // Added while `top` is still hidden; the show_all below shows the preview together with
  // everything else.
  window.showPreview();
  gtk_widget_show_all(top);
  return top;
}

/// Runs the toolkit until the window is closed, or until the widget `id` is gone from
/// `registry`: removed elsewhere (the desktop's menu, `remove`), nothing is left to edit.
void runUntilClosedOrRemoved(const std::filesystem::path& registry, const std::string& id, GtkWidget* top) {
  struct Watch {
    std::filesystem::path registry;
    std::string id;
    GtkWidget* top;
  } watch{registry, id, top};
  const ui::GObjectPtr<GFile> file(g_file_new_for_path(registry.c_str()));
  const ui::GObjectPtr<GFileMonitor> monitor(g_file_monitor_file(file.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  // Without a monitor, the window simply runs until it is closed.
  if (monitor) {
    auto changed = +[](GFileMonitor*, GFile*, GFile*, GFileMonitorEvent, gpointer data) {
      auto* seen = static_cast<Watch*>(data);
      bool present = true;
      try {
        const auto now = widgetkit::loadInstalledWidgets(seen->registry);
        // A damaged list says nothing about our widget.
        present = !now || std::any_of(now.value().begin(), now.value().end(),
                                      [&](const widgetkit::InstalledWidget& w) { return w.id == seen->id; });
      } catch (...) {  // nothing may unwind into the toolkit
      }
      // `top` is cleared on the first close, so later change events do nothing. Destroying it
      // emits destroy, which quits gtk_main.
      if (present || !seen->top) return;
      std::cerr << "Das Widget wurde entfernt; „Widget bearbeiten“ schließt sich.\n";
      gtk_widget_destroy(std::exchange(seen->top, nullptr));
    };
    g_signal_connect(monitor.get(), "changed", G_CALLBACK(changed), &watch);
  }
  gtk_main();
  // `watch` lives in this frame, so its handler is disconnected before the frame ends and the
  // monitor is released.
  if (monitor) g_signal_handlers_disconnect_by_data(monitor.get(), &watch);
}

}  // namespace

int runEditWidgetWindow(const widgetkit::WidgetBundle& bundle, const std::string& id, const WindowLook& look) {
  // Exits with 2 when the registry path, the id or the kind cannot be found, and with 1 when the
  // registry or the form fails to load, all before GTK starts.
  auto registry = installedWidgetsRegistry();
  if (!registry) {
    std::cerr << foundation::terminalSafe(registry.error().message) << '\n';
    return 2;
  }
  auto loaded = widgetkit::loadInstalledWidgets(registry.value());
  if (!loaded) {
    std::cerr << foundation::terminalSafe(loaded.error().localizedDescription) << '\n';
    return 1;
  }
  auto found = std::find_if(loaded.value().begin(), loaded.value().end(),
                            [&](const widgetkit::InstalledWidget& w) { return w.id == id; });
  if (found == loaded.value().end()) {
    std::cerr << "Kein platziertes Widget mit der Kennung " << foundation::terminalSafe(id) << '\n';
    return 2;
  }
  auto widget = findWidgetKind(bundle, found->kind);
  if (!widget) {
    std::cerr << foundation::terminalSafe(widget.error().message) << '\n';
    return 2;
  }
  std::optional<ConfigurationForm> form;
  if (const auto& intent = widget.value()->declaration().configurationIntent) {
    // The form starts from the settings stored for this placement.
    auto built = configurationForm(IntentRegistry::shared(), *intent, settingsFromRegistry(found->configuration));
    if (!built) {
      std::cerr << foundation::terminalSafe(built.error().message) << '\n';
      return 1;
    }
    form = std::move(built).value();
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "Das Fenster kann nicht geöffnet werden: keine Verbindung zum Bildschirm\n";
    return exitCode(ExitStatus::badRequest);  // as without a display at all: a restart cannot mend it
  }
  // The window's own controls in the scheme the host draws in, not only its previews.
  if (look.scheme == ui::ColorScheme::dark) {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  }

  EditWindow window;
  window.bundle = &bundle;
  window.look = look;
  window.widget = widget.value();
  window.registry = registry.value();
  // A copy of the registry entry; apply keeps it in step with what is stored.
  window.placed = *found;
  GtkWidget* top = openEditWindow(window, form);
  // `window` stays in this frame for the whole loop, which the Bindings and the size menu's
  // handler rely on.
  runUntilClosedOrRemoved(registry.value(), id, top);
  return window.exitStatus;
}

}  // namespace host::editor
