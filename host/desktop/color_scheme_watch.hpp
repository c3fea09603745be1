// Follows the desktop's light/dark preference: the freedesktop appearance setting
// through the desktop portal where one answers with a preference, else (no portal, or
// "no preference") GTK's dark preference. Calls
// `changed` whenever the preference changes.
//
//   host::desktop::ColorSchemeWatch watch([&](ui::ColorScheme s) { redrawAll(s); });
//   watch.current();
#pragma once

#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/color.hpp"

namespace host::desktop {

class ColorSchemeWatch {
 public:
  explicit ColorSchemeWatch(std::function<void(ui::ColorScheme)> changed);
  ~ColorSchemeWatch();
  ColorSchemeWatch(const ColorSchemeWatch&) = delete;
  ColorSchemeWatch& operator=(const ColorSchemeWatch&) = delete;

  ui::ColorScheme current() const { return current_; }

 private:
  static void onPortalSignal(GDBusProxy*, gchar*, gchar* signal, GVariant* parameters, gpointer self);
  static void onGtkPreference(GObject*, GParamSpec*, gpointer self);
  /// 0 no preference, 1 dark, 2 light; absent when the portal does not answer.
  std::optional<guint32> readPortal();
  ui::ColorScheme fromGtk() const;
  /// The portal's preference, else GTK's.
  ui::ColorScheme resolved() const;
  void update(ui::ColorScheme scheme);

  std::function<void(ui::ColorScheme)> changed_;
  ui::GObjectPtr<GDBusProxy> portal_;
  bool portalAnswers_ = false;
  guint32 portalValue_ = 0;
  gulong gtkHandler_ = 0;
  ui::ColorScheme current_ = ui::ColorScheme::light;
};

/// The portal's color-scheme value as a scheme: 1 prefers dark; 2 (prefers light) and
/// anything else are light (0, no preference, is left to GTK by the watch).
ui::ColorScheme schemeFromPortalValue(guint32 value);

/// True when the session's message bus can be reached without starting one.
bool hasSessionBus();

}  // namespace host::desktop
