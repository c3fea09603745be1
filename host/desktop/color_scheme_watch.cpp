/*
 * Tracks whether the desktop prefers a light or dark scheme. The constructor creates a proxy for
 * the portal's Settings interface only when a session bus exists, hooks GTK's prefer-dark
 * property, and reads the portal once; it subscribes to portal signals only when that read
 * succeeds. Both signal handlers pass resolved() to update(), which calls the stored callback only
 * when the scheme differs from current_. The destructor disconnects the portal handlers by the
 * `this` they were registered with and the GTK handler by its id.
 */
#include "host/desktop/color_scheme_watch.hpp"

#include <optional>

#include "platform/ui/c_handles.hpp"

namespace host::desktop {
namespace {
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
}  // namespace

// An address in DBUS_SESSION_BUS_ADDRESS is enough; otherwise a "bus" entry must exist under
// XDG_RUNTIME_DIR, and an unset or empty runtime directory means no bus.
bool hasSessionBus() {
  // Without either, GLib would try to launch a bus of its own, which outlives us.
  if (const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const ui::GStringPtr socket(g_build_filename(runtime, "bus", nullptr));
  return g_file_test(socket.get(), G_FILE_TEST_EXISTS);
}

ui::ColorScheme schemeFromPortalValue(guint32 value) {
  // Only 1 maps to dark; 2 and any unknown value give light, and resolved() keeps 0 from reaching
  // this call.
  return value == 1 ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

ColorSchemeWatch::ColorSchemeWatch(std::function<void(ui::ColorScheme)> changed) : changed_(std::move(changed)) {
  if (hasSessionBus()) {
    portal_.reset(g_dbus_proxy_new_for_bus_sync(
      G_BUS_TYPE_SESSION, static_cast<GDBusProxyFlags>(G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES), nullptr,
      "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
      nullptr, nullptr));
  }
  // GTK's own preference counts whenever the portal has none (or there is no portal).
  if (GtkSettings* settings = gtk_settings_get_default()) {
    gtkHandler_ = g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(onGtkPreference),
                                   this);
  }
  // readPortal gives nullopt when portal_ is null, so with no session bus the watch never
  // subscribes to the portal and follows GTK alone.
  if (auto value = readPortal()) {
    portalAnswers_ = true;
    portalValue_ = *value;
    g_signal_connect(portal_.get(), "g-signal", G_CALLBACK(onPortalSignal), this);
  }
  // current_ is set directly rather than through update, so the callback is not called for the
  // starting scheme.
  current_ = resolved();
}

ui::ColorScheme ColorSchemeWatch::resolved() const {
  // A portal value of 0 means no preference and falls through to GTK, as does a portal that never
  // answered; a portal value of 2 gives light even when GTK prefers dark.
  if (portalAnswers_ && portalValue_ != 0) return schemeFromPortalValue(portalValue_);
  return gtkHandler_ ? fromGtk() : ui::ColorScheme::light;
}

ColorSchemeWatch::~ColorSchemeWatch() {
  if (portal_) {
    g_signal_handlers_disconnect_by_data(portal_.get(), this);
  }
  if (gtkHandler_) {
    if (GtkSettings* settings = gtk_settings_get_default()) g_signal_handler_disconnect(settings, gtkHandler_);
  }
}

std::optional<guint32> ColorSchemeWatch::readPortal() {
  if (!portal_) return std::nullopt;
  // A blocking call with a 1000 ms timeout; any failure leaves reply null.
  ui::GVariantPtr reply(g_dbus_proxy_call_sync(portal_.get(), "Read", g_variant_new("(ss)", kNamespace, kKey),
                                             G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr));
  if (!reply) return std::nullopt;
  // The value comes wrapped once or twice in variants, depending on the portal's age.
  GVariant* first = nullptr;
  g_variant_get(reply.get(), "(v)", &first);
  ui::GVariantPtr value(first);
  while (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_VARIANT)) {
    value.reset(g_variant_get_variant(value.get()));
  }
  // Any value that is not a uint32 after unwrapping counts as no answer.
  if (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_UINT32)) return g_variant_get_uint32(value.get());
  return std::nullopt;
}

void ColorSchemeWatch::onPortalSignal(GDBusProxy*, gchar*, gchar* signal, GVariant* parameters, gpointer self) {
  // Only SettingChanged signals with an (ssv) payload are considered; the proxy's other signals
  // are ignored.
  if (g_strcmp0(signal, "SettingChanged") != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  const gchar* space = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  // The &s formats borrow strings from parameters, while v hands out a new reference, which
  // `owned` takes so that it is released on every path.
  g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
  ui::GVariantPtr owned(value);
  if (g_strcmp0(space, kNamespace) == 0 && g_strcmp0(key, kKey) == 0 &&
      g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
    auto* watch = static_cast<ColorSchemeWatch*>(self);
    watch->portalValue_ = g_variant_get_uint32(value);
    watch->update(watch->resolved());
  }
}

void ColorSchemeWatch::onGtkPreference(GObject*, GParamSpec*, gpointer self) {
  auto* watch = static_cast<ColorSchemeWatch*>(self);
  watch->update(watch->resolved());
}

ui::ColorScheme ColorSchemeWatch::fromGtk() const {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

void ColorSchemeWatch::update(ui::ColorScheme scheme) {
  // Repeated notifications that leave the scheme unchanged return here without calling back.
  if (scheme == current_) return;
  current_ = scheme;
  changed_(scheme);
}

}  // namespace host::desktop
