#include "host/desktop/desktop_tile.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/render/renderer.hpp"
#include "host/desktop/callback_guard.hpp"
#include "host/desktop/desktop_trace.hpp"
#include "platform/ui/c_handles.hpp"

namespace host::desktop {
namespace {

// Starts from GestureTiming's defaults and overrides only values GTK actually reported. The
// double-click time must be positive and the distance non-negative, so the initial 0 and -1 count
// as unset when there are no settings.
GestureTiming desktopTiming() {
  GestureTiming timing;
  gint doubleClick = 0, distance = -1;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_object_get(settings, "gtk-double-click-time", &doubleClick, "gtk-double-click-distance", &distance, nullptr);
  }
  if (doubleClick > 0) timing.doubleClickMilliseconds = static_cast<std::uint32_t>(doubleClick);
  if (distance >= 0) timing.doubleClickDistance = distance;
  return timing;
}

/// How long after a move the window's real place is read: the window manager's answer
/// comes after a round trip or two.
constexpr guint kPlaceCheckDelay = 300;

}  // namespace

// The Widget is held by pointer, so it must stay alive until update replaces it; no window exists
// until open.
DesktopTile::DesktopTile(TileOwner& owner, widgetkit::InstalledWidget installed, const widgetkit::Widget& widget, widgetkit::AnyTimelineEntry entry)
    : owner_(owner),
      installed_(std::move(installed)),
      widget_(&widget),
      entry_(std::move(entry)),
      gesture_(desktopTiming()) {}

DesktopTile::~DesktopTile() {
  disarmLongPress();
  if (placeCheck_) g_source_remove(placeCheck_);
  if (reopen_) g_source_remove(reopen_);
  if (menu_) gtk_widget_destroy(menu_);
  showStandIns({});
  if (window_) {
    if (rollTick_) gtk_widget_remove_tick_callback(window_, rollTick_);
    g_signal_handlers_disconnect_by_data(gtk_widget_get_screen(window_), this);
    gtk_widget_destroy(window_);
  }
}

// Takes the owner's shared options and specialises them for this widget's family and the window's
// scale factor; before open the scale is 1.
DrawingOptions DesktopTile::options() const {
  DrawingOptions options = owner_.drawingOptions();
  options.family = installed_.family;
  options.scale = window_ ? gtk_widget_get_scale_factor(window_) : 1;
  return options;
}

// On failure the message goes to the owner's error stream and laidOut_ is left untouched, so the
// tile keeps drawing its earlier state.
bool DesktopTile::relayOut() {
  auto laidOut = layOutEntry(*widget_, entry_, options());
  if (!laidOut) {
    owner_.errors() << laidOut.error().message << '\n' << std::flush;
    return false;
  }
  laidOut_ = std::move(laidOut).value();
  if (window_) gtk_widget_queue_draw(window_);
  return true;
}

bool DesktopTile::update(const widgetkit::InstalledWidget& installed, const widgetkit::Widget& widget, widgetkit::AnyTimelineEntry entry) {
  // The new entry and widget are swapped in while the old ones are kept, so a failed layout
  // restores all three exactly.
  auto keptEntry = std::exchange(entry_, std::move(entry));
  const widgetkit::Widget* keptWidget = std::exchange(widget_, &widget);
  auto before = std::exchange(laidOut_, std::nullopt);
  if (!relayOut()) {
    entry_ = std::move(keptEntry);
    widget_ = keptWidget;
    laidOut_ = std::move(before);
    return false;
  }
  installed_ = installed;
  // The replaced entry is handed to the owner only once the new layout succeeded; on failure it
  // stays current.
  owner_.retire(std::move(keptEntry));
  // Rolling compares against the earlier layout; with none made yet, the new figures appear at
  // once.
  if (before) startRoll(numericRolls(*before, *laidOut_));
  if (window_) gtk_widget_queue_draw(window_);
  return true;
}

// Repeating the same state changes nothing. When pending ends, resultToShow_ makes the next draw
// of the main window tell the gesture tracker when the result became visible.
void DesktopTile::setPending(bool pending) {
  if (pending_ == pending) return;
  pending_ = pending;
  resultToShow_ = !pending;
  if (window_) gtk_widget_queue_draw(window_);
}

// The tile keeps at most one menu: a new one destroys the previous, and the destructor destroys
// the last.
void DesktopTile::keepMenu(GtkWidget* menu) {
  if (menu_) gtk_widget_destroy(menu_);
  menu_ = menu;
}

// ---- the window

void DesktopTile::open(DesktopSurface surface, const std::string& title, const WidgetPlace& place,
                       DesktopPoint onScreen) {
  // Set before anything else because newWindow's callers, moveTo, checkPlaceSoon and stayBelow all
  // branch on it.
  surface_ = surface;
  GtkWidget* window = newWindow(title);
  window_ = window;
  gtk_window_set_role(GTK_WINDOW(window), installed_.id.c_str());
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  prepareWindow(GTK_WINDOW(window), surface);
  // Placed before the window is shown, so it maps where it belongs. On X11 this also starts the
  // first place check, which reschedules itself until the window is mapped.
  moveTo(place, onScreen);

  g_signal_connect(window, "draw", G_CALLBACK(onDraw), this);
  g_signal_connect(window, "button-press-event", G_CALLBACK(onPress), this);
  g_signal_connect(window, "button-release-event", G_CALLBACK(onRelease), this);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(onMotion), this);
  // Answering delete-event with TRUE keeps a close request from destroying the window.
  g_signal_connect(window, "delete-event", G_CALLBACK(gtk_true), nullptr);
  g_signal_connect(window, "destroy-event", G_CALLBACK(onDestroyedElsewhere), this);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     static_cast<DesktopTile*>(data)->stayBelow();  // given focus anyway: back down
                     return FALSE;
                   }),
                   this);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(onScaleChanged), this);
  // A window manager may place the window late, after the first check read where it
  // was before: every move it reports is checked again once it settled.
  g_signal_connect(window, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     static_cast<DesktopTile*>(data)->checkPlaceSoon();
                     return FALSE;
                   }),
                   this);
  // Connected on the screen rather than the window, which is why the destructor disconnects it by
  // data on its own.
  g_signal_connect(gtk_widget_get_screen(window), "composited-changed", G_CALLBACK(onCompositedChanged), this);
  gtk_widget_show(window);
  cutCorners();  // the shape is set on the realised window
}

/// A borderless, transparent window of the widget's size, not yet on the desktop.
GtkWidget* DesktopTile::newWindow(const std::string& title) {
  // The family's display size sets both the size request and the default size, so the
  // non-resizable window starts and stays at it.
  const widgetkit::Size size = widgetkit::displaySize(installed_.family);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  // An RGBA visual lets the transparent clear in onDraw show the desktop through the corners; when
  // the screen offers none, the default visual stays.
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
    gtk_widget_set_visual(window, rgba);
  }
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_widget_set_size_request(window, static_cast<int>(size.width), static_cast<int>(size.height));
  gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(size.width), static_cast<int>(size.height));
  return window;
}

void DesktopTile::showStandIns(const std::vector<WidgetPlace>& places) {
  for (auto standIn = standIns_.begin(); standIn != standIns_.end();) {
    const bool kept = std::any_of(places.begin(), places.end(),
                                  [&](const WidgetPlace& place) { return place.output == standIn->first; });
    if (kept) {
      ++standIn;
      continue;
    }
    gtk_widget_destroy(standIn->second);
    standIn = standIns_.erase(standIn);
  }
  if (!window_ || surface_ != DesktopSurface::layerShell) return;
  for (const auto& place : places) {
    // operator[] inserts a null entry for a new output, which the branch below fills.
    GtkWidget*& standIn = standIns_[place.output];
    if (!standIn) {
      standIn = newWindow(gtk_window_get_title(GTK_WINDOW(window_)));
      prepareWindow(GTK_WINDOW(standIn), surface_);
      g_signal_connect(standIn, "draw", G_CALLBACK(onDraw), this);
      placeWindow(GTK_WINDOW(standIn), surface_, place, onScreen_);
      // Realised before the input shape is set, since that shape lives on the realised window.
      gtk_widget_realize(standIn);
      // The pointer stays with the widget's own window.
      ui::CairoRegionPtr nothing(cairo_region_create());
      gtk_widget_input_shape_combine_region(standIn, nothing.get());
      gtk_widget_show(standIn);
    } else {
      placeWindow(GTK_WINDOW(standIn), surface_, place, onScreen_);
    }
  }
}

// place_ and onScreen_ record the place given; windowAt, when present, puts the window elsewhere
// without changing what is stored.
void DesktopTile::moveTo(const WidgetPlace& place, DesktopPoint onScreen, const std::optional<WidgetPlace>& windowAt) {
  place_ = place;
  onScreen_ = onScreen;
  if (window_) placeWindow(GTK_WINDOW(window_), surface_, windowAt ? *windowAt : place, onScreen);
  checkPlaceSoon();
}

/// Some window managers raise a window that is clicked, whatever it asked for.
void DesktopTile::stayBelow() {
  // Layer-shell windows already sit in the bottom layer, so only X11 and plain windows are lowered
  // again.
  if (!window_ || surface_ == DesktopSurface::layerShell) return;
  gtk_window_set_keep_below(GTK_WINDOW(window_), TRUE);
  if (GdkWindow* window = gtk_widget_get_window(window_)) gdk_window_lower(window);
}

/// On X11 a window manager may place windows itself (XWayland under some compositors):
/// once the window settled, where it really is counts, not where it was asked to be.
void DesktopTile::checkPlaceSoon() {
  // Each new request restarts the delay, so a burst of configure events leads to one check 300 ms
  // after the last.
  if (!window_ || surface_ != DesktopSurface::x11) return;
  if (placeCheck_) g_source_remove(placeCheck_);
  placeCheck_ = g_timeout_add(kPlaceCheckDelay, onCheckPlace, this);
}

gboolean DesktopTile::onCheckPlace(gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  // The id is cleared first because returning G_SOURCE_REMOVE ends this source; a stale id would
  // have checkPlaceSoon or the destructor remove a source that is gone.
  tile.placeCheck_ = 0;
  guarded(tile.owner_.errors(), "Der Platz des Widgets konnte nicht gelesen werden", [&] {
    GdkWindow* window = gtk_widget_get_window(tile.window_);
    if (!window || !gtk_widget_get_mapped(tile.window_)) {
      tile.checkPlaceSoon();  // not shown yet
      return;
    }
    if (tile.gesture_.dragging()) return;  // the drop checks again
    DesktopPoint actual;
    gdk_window_get_origin(window, &actual.x, &actual.y);
    // Only a difference is reported. For example, asked for (1320,60) but put at (1320,88) by the
    // window manager, the owner gets (1320,88) through placedElsewhere.
    if (actual != tile.onScreen_) tile.owner_.placedElsewhere(tile, actual);
    tile.trace(fmt::format("Platz geprüft ({},{})", actual.x, actual.y));
  });
  return G_SOURCE_REMOVE;
}

/// Without a compositor the clear corners of an RGBA window show black; the window's
/// shape then leaves them out (hard-edged, but no black squares).
void DesktopTile::cutCorners() {
  // With a compositor, or before any layout, the shape is cleared so the whole rectangle shows;
  // this also undoes an earlier cut when compositing starts.
  if (gdk_screen_is_composited(gtk_widget_get_screen(window_)) || !laidOut_) {
    gtk_widget_shape_combine_region(window_, nullptr);
    return;
  }
  // The shape is what the widget covers when drawn: its continuous corners included.
  const widgetkit::Size size = widgetkit::displaySize(installed_.family);
  ui::CairoSurfacePtr drawn(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width), static_cast<int>(size.height)));
  {
    ui::CairoContextPtr cr(cairo_create(drawn.get()));
    // Drawn at scale 1 into an image of the widget's size, so the region from its non-transparent
    // pixels matches window coordinates.
    auto render = renderOptions(*widget_, entry_, options());
    render.scale = 1;
    ui::drawWidget(cr.get(), *laidOut_, render);
  }
  ui::CairoRegionPtr region(gdk_cairo_region_create_from_surface(drawn.get()));
  gtk_widget_shape_combine_region(window_, region.get());
}

/// Another client destroyed the window (a window manager that ends may take its frames
/// and our windows inside them along): the widget keeps its window object and is given a
/// new one on the display, so it never silently vanishes while the host runs.
gboolean DesktopTile::onDestroyedElsewhere(GtkWidget*, GdkEvent*, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  // Several destroy events before the idle runs lead to a single reopen.
  if (!tile.reopen_) tile.reopen_ = g_idle_add(onReopen, &tile);
  return TRUE;  // not gtk_widget_destroy: the tile still owns the window
}

gboolean DesktopTile::onReopen(gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  tile.reopen_ = 0;
  guarded(tile.owner_.errors(), "Das Widget konnte nicht wieder gezeigt werden", [&] {
    // Unrealising drops the dead GdkWindow, and showing again realises and maps a fresh one. The
    // shape is then applied anew, since it belonged to the old window.
    gtk_widget_hide(tile.window_);
    gtk_widget_unrealize(tile.window_);
    gtk_widget_show(tile.window_);
    tile.cutCorners();
  });
  return G_SOURCE_REMOVE;
}

void DesktopTile::onCompositedChanged(GdkScreen*, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  guarded(tile.owner_.errors(), "Die Form des Widgets konnte nicht gesetzt werden", [&] { tile.cutCorners(); });
}

gboolean DesktopTile::onDraw(GtkWidget* window, cairo_t* cr, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  return guarded(tile.owner_.errors(), tile.widget_->kind() + " konnte nicht gezeichnet werden", TRUE, [&] {
    cairo_save(cr);
    // The SOURCE operator with zero alpha replaces the buffer's contents with full transparency
    // instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (!tile.laidOut_) return TRUE;
    auto render = renderOptions(*tile.widget_, tile.entry_, tile.options());
    render.scale = gtk_widget_get_scale_factor(window);
    render.intentPending = tile.pending_;
    // While a roll runs, its interpolated frame is drawn instead of the final layout.
    ui::drawWidget(cr, tile.rollingFrame_ ? *tile.rollingFrame_ : *tile.laidOut_, render);
    if (window == tile.window_ && std::exchange(tile.resultToShow_, false)) {
      tile.gesture_.actionShown(g_get_monotonic_time() / 1000);
      tile.trace("Ergebnis gezeichnet");
    }
    return TRUE;
  });
}

void DesktopTile::onScaleChanged(GObject*, GParamSpec*, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  // A new scale factor changes options().scale, so the widget is laid out again.
  guarded(tile.owner_.errors(), tile.widget_->kind() + " konnte nicht neu gesetzt werden", [&] { tile.relayOut(); });
}

// ---- figures rolling on the frame clock

void DesktopTile::startRoll(std::vector<NumericRoll> rolls) {
  // A running roll restarts from the beginning with the new rolls; rollStart_ of 0 lets the first
  // tick set the start time.
  rolls_ = std::move(rolls);
  rollStart_ = 0;
  rollingFrame_.reset();
  if (rolls_.empty() || !window_) return;
  // Progress 0 shows the starting figures at once, before the first tick.
  rollingFrame_ = rollFrame(*laidOut_, rolls_, 0);
  // A tick callback still registered from an earlier roll is reused rather than added twice.
  if (!rollTick_) rollTick_ = gtk_widget_add_tick_callback(window_, onRollTick, this, nullptr);
}

gboolean DesktopTile::onRollTick(GtkWidget* window, GdkFrameClock* clock, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  const gboolean going = guarded(tile.owner_.errors(), tile.widget_->kind() + ": Zahlen konnten nicht rollen",
                                 G_SOURCE_REMOVE, [&]() -> gboolean {
    const gint64 now = gdk_frame_clock_get_frame_time(clock);
    if (!tile.rollStart_) tile.rollStart_ = now;
    // Frame times are in microseconds, so progress runs from 0 to 1 over kNumericRollSeconds. If
    // that were 0.5, a frame 250000 µs after the start would give 0.5.
    const double progress = static_cast<double>(now - tile.rollStart_) / (kNumericRollSeconds * G_USEC_PER_SEC);
    if (progress >= 1 || !tile.laidOut_) return G_SOURCE_REMOVE;
    tile.rollingFrame_ = rollFrame(*tile.laidOut_, tile.rolls_, progress);
    return G_SOURCE_CONTINUE;
  });
  // At the end, on an error or with no layout, the roll state is cleared and rollTick_ zeroed, so
  // the next startRoll adds a fresh callback; the draw queued below then shows laidOut_.
  if (going == G_SOURCE_REMOVE) {
    tile.rollingFrame_.reset();
    tile.rolls_.clear();
    tile.rollTick_ = 0;
  }
  gtk_widget_queue_draw(window);
  return going;
}

// ---- the pointer

void DesktopTile::armLongPress() {
  // Armed at most once at a time, and only while the gesture still waits for a long press; its
  // length comes from the gesture timing.
  if (!longPress_ && gesture_.awaitingLongPress()) {
    longPress_ = g_timeout_add(gesture_.timing().longPressMilliseconds, onLongPress, this);
  }
}

void DesktopTile::disarmLongPress() {
  if (longPress_) g_source_remove(longPress_);
  longPress_ = 0;
}

// Turns a gesture step into the matching owner call; moves and drops are ignored when the owner
// does not allow dragging.
void DesktopTile::follow(const GestureStep& step, GdkEvent* event) {
  switch (step.kind) {
    case GestureStep::Kind::none: return;
    case GestureStep::Kind::click: owner_.clicked(*this, step.x, step.y); return;
    case GestureStep::Kind::menu: owner_.menuWanted(*this, event); return;
    case GestureStep::Kind::move:
      if (owner_.canDrag()) owner_.dragged(*this, step.x, step.y);
      return;
    case GestureStep::Kind::drop:
      if (!owner_.canDrag()) return;
      owner_.dropped(*this);
      checkPlaceSoon();  // saved only where the window really went
      return;
  }
}

gboolean DesktopTile::onPress(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  guarded(tile.owner_.errors(), "Der Klick konnte nicht verarbeitet werden", [&] {
    // GTK sends an extra 2BUTTON or 3BUTTON event after the plain presses of a double or triple
    // click. Those are passed on as repeated; any other type is ignored.
    const bool repeated = event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS;
    if (event->type != GDK_BUTTON_PRESS && !repeated) return;
    // Ctrl as the event carries it: layer surfaces never get the keyboard focus.
    const PointerPress press{event->button, event->x,    event->y, event->x_root, event->y_root,
                             event->time,   (event->state & GDK_CONTROL_MASK) != 0, repeated,
                             g_get_monotonic_time() / 1000};
    const auto step = tile.gesture_.press(press, tile.pending_);
    // Only the left button's first press records onScreenAtPress_, so the repeated press of a
    // double click does not overwrite it.
    if (press.button == 1 && !repeated) tile.onScreenAtPress_ = tile.onScreen_;
    tile.armLongPress();
    tile.follow(step, reinterpret_cast<GdkEvent*>(event));
    tile.stayBelow();
  });
  return TRUE;
}

gboolean DesktopTile::onLongPress(gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  // Cleared first because this timeout ends itself, and armLongPress checks the id before arming
  // again.
  tile.longPress_ = 0;
  guarded(tile.owner_.errors(), "Das Widget konnte nicht aufgenommen werden", [&] {
    tile.follow(tile.gesture_.longPressElapsed(), nullptr);
    if (tile.gesture_.dragging()) tile.trace("aufgenommen");
  });
  return G_SOURCE_REMOVE;
}

gboolean DesktopTile::onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  guarded(tile.owner_.errors(), "Das Widget konnte nicht verschoben werden", [&] {
    const auto step = tile.gesture_.motion(event->x_root, event->y_root, (event->state & GDK_CONTROL_MASK) != 0);
    // Once the gesture no longer waits for a long press, its timer is cancelled so it cannot fire
    // later.
    if (!tile.gesture_.awaitingLongPress()) tile.disarmLongPress();
    tile.follow(step, reinterpret_cast<GdkEvent*>(event));
  });
  return TRUE;
}

gboolean DesktopTile::onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& tile = *static_cast<DesktopTile*>(data);
  guarded(tile.owner_.errors(), "Der Klick konnte nicht verarbeitet werden", [&] {
    const auto step = tile.gesture_.release(event->button);
    if (!tile.gesture_.awaitingLongPress()) tile.disarmLongPress();
    tile.follow(step, reinterpret_cast<GdkEvent*>(event));
    // Only the left button is traced, naming what the release became.
    if (event->button == 1) {
      tile.trace(step.kind == GestureStep::Kind::click  ? "Klick"
                 : step.kind == GestureStep::Kind::drop ? fmt::format("abgelegt ({},{})", tile.onScreen_.x, tile.onScreen_.y)
                                                        : "losgelassen, kein Klick");
    }
  });
  return TRUE;
}

void DesktopTile::trace(std::string_view what) const {
  if (!traceWanted()) return;
  const char* title = window_ ? gtk_window_get_title(GTK_WINDOW(window_)) : nullptr;
  // The trace is labelled by the window title, or by the widget's kind before a window exists,
  // together with its id.
  desktop::trace(owner_.output(), fmt::format("{} ({})", title ? title : installed_.kind, installed_.id), what);
}

}  // namespace host::desktop
