// One placed widget on the desktop: its borderless, transparent window, the entry it
// shows, figures rolling to new values, and the pointer gesture on it. What a gesture
// means (run an action, move the widget, open the menu) is up to the `TileOwner`.
//
//   auto tile = std::make_unique<host::desktop::DesktopTile>(owner, placed, widget, entry);
//   if (tile->relayOut()) tile->open(surface, "Heute · Mittel");
//   tile->update(placed, widget, newEntry);
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "host/desktop/desktop_surface.hpp"
#include "host/desktop/numeric_roll.hpp"
#include "host/desktop/pointer_gesture.hpp"
#include "host/drawing.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"

namespace host::desktop {

class DesktopTile;

class TileOwner {
 public:
  virtual ~TileOwner() = default;
  /// Scheme and mode of the host; the tile adds its family and scale.
  virtual DrawingOptions drawingOptions() const = 0;
  virtual void clicked(DesktopTile& tile, double x, double y) = 0;
  /// The widget follows the pointer, `dx`, `dy` from where it was at the press.
  virtual void dragged(DesktopTile& tile, double dx, double dy) = 0;
  virtual void dropped(DesktopTile& tile) = 0;
  virtual void menuWanted(DesktopTile& tile, GdkEvent* event) = 0;
  /// The window manager put the window elsewhere than asked (at `actual` on the desktop).
  virtual void placedElsewhere(DesktopTile& tile, DesktopPoint actual) = 0;
  virtual bool canDrag() const = 0;
  virtual std::ostream& errors() = 0;
  /// An entry the tile no longer shows: it may hold the last of an older snapshot, which
  /// is not freed on this thread.
  virtual void retire(widgetkit::AnyTimelineEntry entry) = 0;
  /// Standard output, where the running account goes (see desktop_trace.hpp).
  virtual std::ostream& output() = 0;
};

class DesktopTile {
 public:
  DesktopTile(TileOwner& owner, widgetkit::InstalledWidget installed, const widgetkit::Widget& widget, widgetkit::AnyTimelineEntry entry);
  ~DesktopTile();
  DesktopTile(const DesktopTile&) = delete;
  DesktopTile& operator=(const DesktopTile&) = delete;

  /// Lays out the entry again (scheme, scale or entry changed); false (and told) when it
  /// cannot be laid out, keeping what was shown.
  bool relayOut();
  /// Shows `entry`, rolling figures from the old values; the old entry goes to the owner.
  bool update(const widgetkit::InstalledWidget& installed, const widgetkit::Widget& widget, widgetkit::AnyTimelineEntry entry);
  /// Pending from a click until the round that follows its action is shown (a reload
  /// already under way when it was clicked does not end it).
  /// Creates the window on `surface`, at `place` (`onScreen` on the whole desktop).
  void open(DesktopSurface surface, const std::string& title, const WidgetPlace& place, DesktopPoint onScreen);
  /// `windowAt`: where its window goes meanwhile, when elsewhere (see showStandIns).
  void moveTo(const WidgetPlace& place, DesktopPoint onScreen, const std::optional<WidgetPlace>& windowAt = {});
  /// Takes the place the window is at already (the window manager chose it): not moved.
  void settledAt(const WidgetPlace& place, DesktopPoint onScreen) {
    place_ = place;
    onScreen_ = onScreen;
  }
  void setPending(bool pending);
  /// A layer surface is drawn only on its own output, and one moved to another output
  /// while it is dragged is mapped anew and loses the pointer. So while the window stays
  /// on its output, copies that take no input show the widget at these places on the
  /// others; an empty list takes them away. A window wholly off its output gets no frame
  /// callbacks, and the toolkit then holds back all pointer motion: meanwhile it keeps
  /// one clear corner pixel on its output (see `moveTo`).
  void showStandIns(const std::vector<WidgetPlace>& places);

  const widgetkit::InstalledWidget& installed() const { return installed_; }
  const widgetkit::Widget& widget() const { return *widget_; }
  const widgetkit::AnyTimelineEntry& entry() const { return entry_; }
  const std::optional<ui::LaidOutWidget>& laidOut() const { return laidOut_; }
  bool pending() const { return pending_; }
  const WidgetPlace& place() const { return place_; }
  DesktopPoint onScreen() const { return onScreen_; }
  /// Where it was when the button went down.
  DesktopPoint onScreenAtPress() const { return onScreenAtPress_; }
  GtkWidget* window() const { return window_; }
  /// The menu shown for it, kept until the next one or the tile goes.
  void keepMenu(GtkWidget* menu);

 private:
  DrawingOptions options() const;
  void startRoll(std::vector<NumericRoll> rolls);
  void cutCorners();
  GtkWidget* newWindow(const std::string& title);
  void armLongPress();
  void disarmLongPress();
  void checkPlaceSoon();
  void stayBelow();
  static gboolean onCheckPlace(gpointer data);
  void follow(const GestureStep& step, GdkEvent* event);
  void trace(std::string_view what) const;

  static gboolean onDraw(GtkWidget* window, cairo_t* cr, gpointer data);
  static gboolean onRollTick(GtkWidget* window, GdkFrameClock* clock, gpointer data);
  static gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data);
  static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data);
  static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer data);
  static gboolean onLongPress(gpointer data);
  static void onScaleChanged(GObject*, GParamSpec*, gpointer data);
  static void onCompositedChanged(GdkScreen*, gpointer data);
  static gboolean onDestroyedElsewhere(GtkWidget*, GdkEvent*, gpointer data);
  static gboolean onReopen(gpointer data);

  TileOwner& owner_;
  widgetkit::InstalledWidget installed_;
  const widgetkit::Widget* widget_;
  widgetkit::AnyTimelineEntry entry_;
  std::optional<ui::LaidOutWidget> laidOut_;
  /// An action of this widget ran; drawn so until the widget's reload is shown.
  bool pending_ = false;
  /// The action's result is drawn next; from then the pointer gesture waits a double click.
  bool resultToShow_ = false;
  WidgetPlace place_;
  DesktopPoint onScreen_;
  DesktopPoint onScreenAtPress_;
  DesktopSurface surface_ = DesktopSurface::x11;

  GtkWidget* window_ = nullptr;
  GtkWidget* menu_ = nullptr;
  /// By output.
  std::map<std::string, GtkWidget*> standIns_;
  std::vector<NumericRoll> rolls_;
  std::optional<ui::LaidOutWidget> rollingFrame_;
  gint64 rollStart_ = 0;
  guint rollTick_ = 0;
  PointerGesture gesture_;
  guint longPress_ = 0;
  guint placeCheck_ = 0;
  guint reopen_ = 0;
};

}  // namespace host::desktop
