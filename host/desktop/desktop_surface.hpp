// How the desktop host's windows sit on this desktop, and the outputs (monitors) they
// sit on: the bottom layer where the compositor offers layer-shell; on X11 (also through
// XWayland) below other windows, on every workspace and outside the task lists; plain
// windows only when neither is there, which the compositor places itself.
//
//   auto display = host::desktop::openDesktopDisplay();   // instead of gtk_init
//   if (!display.opened) …
//   auto surface = host::desktop::detectDesktopSurface();
//   std::cerr << host::desktop::surfaceLimitation(surface, display);
//   host::desktop::prepareWindow(window, surface);
//   host::desktop::placeWindow(window, surface, {"HDMI-1", {40, 60}}, {1320, 60});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "host/desktop/desktop_arrangement.hpp"

namespace host::desktop {

enum class DesktopSurface { layerShell, x11, plainWindows };

/// How the toolkit reached the desktop.
struct DesktopDisplay {
  bool opened = false;
  /// The X display (XWayland) that refused the connection, when Wayland stood in for it.
  std::string refusedX;
  /// A Wayland session without DISPLAY: XWayland, if the compositor runs it, is not known.
  bool withoutX = false;
};

/// `gtk_init_check`, quiet on a display without a seat, where GTK works without a keyboard.
/// On a Wayland session whose compositor lacks layer-shell but runs XWayland, X11 is
/// taken, where keeping below and remembered places work; when the X server refuses, the
/// Wayland display. The user's choice of backend (GDK_BACKEND) is left alone.
DesktopDisplay openDesktopDisplay();

DesktopSurface detectDesktopSurface();

/// What the user gets, for the host's first line ("Layer-Shell, unterste Ebene").
std::string surfaceName(DesktopSurface surface);
/// Said once at the start when widgets cannot stay where they are put or X refused; empty
/// otherwise.
std::string surfaceLimitation(DesktopSurface surface, const DesktopDisplay& display);
/// Whether a widget can be moved and its place kept.
bool surfaceKeepsPlaces(DesktopSurface surface);

/// Makes a new (unrealised) window a desktop widget on this surface.
void prepareWindow(GtkWindow* window, DesktopSurface surface);

/// Puts the window at `place` on its output, which is at `onScreen` on the whole desktop.
void placeWindow(GtkWindow* window, DesktopSurface surface, const WidgetPlace& place, DesktopPoint onScreen);

/// The outputs now, the primary one first; each named by its connector where the
/// toolkit knows it (else by make and model), unique among them.
std::vector<DesktopOutput> desktopOutputs();

/// Calls `changed` (from the main loop) whenever outputs come, go or change size,
/// scale, mode or work area.
/// The returned function stops that.
std::function<void()> watchOutputs(std::function<void()> changed);

}  // namespace host::desktop
