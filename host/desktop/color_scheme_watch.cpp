#include "host/desktop/color_scheme_watch.hpp"

#include <optional>

namespace widgetkit {
namespace {
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
}  // namespace

bool hasSessionBus() {
  // Without either, GLib would try to launch a bus of its own, which outlives us.
  if (const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  const bool exists = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return exists;
}

ui::ColorScheme schemeFromPortalValue(guint32 value) {
  return value == 1 ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

ColorSchemeWatch::ColorSchemeWatch(std::function<void(ui::ColorScheme)> changed) : changed_(std::move(changed)) {
  if (hasSessionBus()) {
    portal_ = g_dbus_proxy_new_for_bus_sync(
      G_BUS_TYPE_SESSION, static_cast<GDBusProxyFlags>(G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES), nullptr,
      "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
      nullptr, nullptr);
  }
  if (auto value = readPortal()) {
    portalAnswers_ = true;
    current_ = schemeFromPortalValue(*value);
    g_signal_connect(portal_, "g-signal", G_CALLBACK(onPortalSignal), this);
    return;
  }
  if (GtkSettings* settings = gtk_settings_get_default()) {
    gtkHandler_ = g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(onGtkPreference),
                                   this);
    current_ = fromGtk();
  }
}

ColorSchemeWatch::~ColorSchemeWatch() {
  if (portal_) {
    g_signal_handlers_disconnect_by_data(portal_, this);
    g_object_unref(portal_);
  }
  if (gtkHandler_) {
    if (GtkSettings* settings = gtk_settings_get_default()) g_signal_handler_disconnect(settings, gtkHandler_);
  }
}

std::optional<guint32> ColorSchemeWatch::readPortal() {
  if (!portal_) return std::nullopt;
  GVariant* reply = g_dbus_proxy_call_sync(portal_, "Read", g_variant_new("(ss)", kNamespace, kKey),
                                           G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  if (!reply) return std::nullopt;
  // The value comes wrapped once or twice in variants, depending on the portal's age.
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  std::optional<guint32> result;
  if (value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) result = g_variant_get_uint32(value);
  if (value) g_variant_unref(value);
  g_variant_unref(reply);
  return result;
}

void ColorSchemeWatch::onPortalSignal(GDBusProxy*, gchar*, gchar* signal, GVariant* parameters, gpointer self) {
  if (g_strcmp0(signal, "SettingChanged") != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  const gchar* space = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
  if (g_strcmp0(space, kNamespace) == 0 && g_strcmp0(key, kKey) == 0 && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
    static_cast<ColorSchemeWatch*>(self)->update(schemeFromPortalValue(g_variant_get_uint32(value)));
  }
  g_variant_unref(value);
}

void ColorSchemeWatch::onGtkPreference(GObject*, GParamSpec*, gpointer self) {
  auto* watch = static_cast<ColorSchemeWatch*>(self);
  watch->update(watch->fromGtk());
}

ui::ColorScheme ColorSchemeWatch::fromGtk() const {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

void ColorSchemeWatch::update(ui::ColorScheme scheme) {
  if (scheme == current_) return;
  current_ = scheme;
  changed_(scheme);
}

}  // namespace widgetkit
