// The on-screen host: one borderless, transparent window per placed widget, kept
// current by the same scheduler as the picture host.
#include "host/desktop/desktop_host.hpp"

#include <glib-unix.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "platform/ui/render/hit_testing.hpp"
#include "platform/ui/render/renderer.hpp"
#include "host/desktop/color_scheme_watch.hpp"
#include "host/desktop/desktop_notice.hpp"
#include "host/desktop/numeric_roll.hpp"
#include "host/desktop/widget_positions.hpp"
#include "host/desktop_runner.hpp"
#include "host/host_drawing.hpp"
#include "host/host_tap.hpp"
#include "host/live_host.hpp"
#include "platform/widgetkit/host_identity.hpp"

namespace widgetkit {
namespace {

/// Holding the button this long without moving picks the widget up.
constexpr guint kLongPressMilliseconds = 500;
/// A press that moves further than this is no click.
constexpr double kClickSlop = 6;

class DesktopHost;

/// The running host's listener, for the end of the display connection.
ReloadListener* endingListener = nullptr;
std::ostream* endingLog = nullptr;

#ifdef GDK_WINDOWING_X11
/// Xlib ends the process when the X server goes (the session ended): leave as after a
/// signal, status 0 and no socket left behind.
int onDisplayLost(Display*) {
  if (endingListener) endingListener->removeSocketFile();
  if (endingLog) *endingLog << "Host beendet\n" << std::flush;
  std::_Exit(0);
}
#endif

/// One placed widget's window and what it shows.
struct Tile {
  DesktopHost* host = nullptr;
  InstalledWidget installed;
  const Widget* widget = nullptr;
  std::optional<AnyTimelineEntry> entry;
  std::optional<ui::LaidOutWidget> laidOut;
  /// An intent from this widget ran; drawn so until the widget's next reload.
  bool pending = false;
  GtkWidget* window = nullptr;
  GtkWidget* menu = nullptr;
  /// Figures rolling to their new value, and the frame of the roll drawn now.
  std::vector<NumericRoll> rolls;
  std::optional<ui::LaidOutWidget> rollingFrame;
  gint64 rollStart = 0;
  guint rollTick = 0;
  DesktopPoint position;

  // The pointer while the first button is down.
  bool pressed = false;
  bool moved = false;
  bool dragging = false;
  double pressX = 0, pressY = 0, pressRootX = 0, pressRootY = 0;
  DesktopPoint positionAtPress;
  guint longPress = 0;

  ~Tile() {
    if (longPress) g_source_remove(longPress);
    if (menu) gtk_widget_destroy(menu);
    if (window) {
      if (rollTick) gtk_widget_remove_tick_callback(window, rollTick);
      g_signal_handlers_disconnect_by_data(gtk_widget_get_screen(window), this);
      gtk_widget_destroy(window);
    }
  }
};

/// Reload requests of intents run in this process: gathered and served on the next
/// idle turn of the main loop, as one round.
class InProcessSink final : public ReloadSink {
 public:
  explicit InProcessSink(std::function<void(const ReloadRequest&)> deliver) : deliver_(std::move(deliver)) {}
  void reload(const std::optional<std::string>& kind) override { deliver_(ReloadRequest{kind}); }

 private:
  std::function<void(const ReloadRequest&)> deliver_;
};

std::string familyLabel(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return "Klein";
    case WidgetFamily::systemMedium: return "Mittel";
    case WidgetFamily::systemLarge: return "Groß";
    case WidgetFamily::systemExtraLarge: return "Extragroß";
    default: break;
  }
  return std::string(shortFamilyName(family));
}

bool isX11() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

class DesktopHost final : public HostOutput {
 public:
  DesktopHost(const WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err)
      : request_(request),
        out_(out),
        err_(err),
        live_(bundle, {request.registry, request.preview}, *this, out, err) {}

  ~DesktopHost() override {
    for (guint source : sources_) g_source_remove(source);
    if (wake_) g_source_remove(wake_);
    if (idleRound_) g_source_remove(idleRound_);
    tiles_.clear();
  }

  int run() {
    if (!request_.scheme) {
      schemeWatch_ = std::make_unique<ColorSchemeWatch>([this](ui::ColorScheme) { relayOutAll(); });
    }
    if (auto path = widgetPositionsPath()) {
      positionsFile_ = *path;
      auto loaded = loadWidgetPositions(*path);
      if (loaded.error) err_ << *loaded.error << '\n' << std::flush;
      positions_ = std::move(loaded.points);
    }
    useLayerShell_ = gtk_layer_is_supported();

    sources_.push_back(g_unix_fd_add(request_.listener->descriptor(), G_IO_IN, onRequests, this));
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sources_.push_back(g_unix_signal_add(signal, onQuit, this));
    g_signal_connect(gdk_display_get_default(), "closed", G_CALLBACK(onDisplayClosed), this);

    live_.step(ReloadRequest{});
    reschedule();
    out_ << fmt::format("Schreibtisch-Host läuft: {} Widgets ({})\n", tiles_.size(), placementName()) << std::flush;
    gtk_main();
    tiles_.clear();
    out_ << "Host beendet\n" << std::flush;
    return 0;
  }

  // ---- HostOutput

  bool show(const InstalledWidget& placed, const Widget& widget, const AnyTimelineEntry& entry,
            bool reloaded) override {
    auto& slot = tiles_[placed.id];
    if (slot && slot->installed.family != placed.family) slot.reset();  // another size: a new window
    if (!slot) {
      slot = std::make_unique<Tile>();
      slot->host = this;
      slot->installed = placed;
      slot->widget = &widget;
      slot->entry = entry;
      if (!relayOut(*slot)) {
        tiles_.erase(placed.id);
        return false;
      }
      openWindow(*slot);
      return true;
    }
    Tile& tile = *slot;
    tile.installed = placed;
    tile.widget = &widget;
    tile.entry = entry;
    if (reloaded) tile.pending = false;
    auto before = std::exchange(tile.laidOut, std::nullopt);
    if (!relayOut(tile)) {
      tile.laidOut = std::move(before);
      return false;
    }
    if (before) startRoll(tile, numericRolls(*before, *tile.laidOut));
    gtk_widget_queue_draw(tile.window);
    return true;
  }

  void withdraw(const InstalledWidget& placed) override {
    tiles_.erase(placed.id);
    if (positions_.erase(placed.id)) savePositions();
  }

  std::string description() const override { return "auf dem Schreibtisch"; }

 private:
  ui::ColorScheme scheme() const {
    if (request_.scheme) return *request_.scheme;
    return schemeWatch_ ? schemeWatch_->current() : ui::ColorScheme::light;
  }

  std::string placementName() const {
    if (useLayerShell_) return "Layer-Shell, unterste Ebene";
    if (isX11()) return "X11, unter allen Fenstern";
    return "einfache Fenster";
  }

  DrawingOptions drawingOptions(const Tile& tile) const {
    const double scale = tile.window ? gtk_widget_get_scale_factor(tile.window) : 1;
    return DrawingOptions{tile.installed.family, scheme(), request_.mode, scale};
  }

  bool relayOut(Tile& tile) {
    auto laidOut = layOutEntry(*tile.widget, *tile.entry, drawingOptions(tile));
    if (!laidOut) {
      err_ << laidOut.error().message << '\n' << std::flush;
      return false;
    }
    tile.laidOut = std::move(laidOut).value();
    return true;
  }

  void relayOutAll() {
    for (auto& [id, tile] : tiles_) {
      if (relayOut(*tile)) gtk_widget_queue_draw(tile->window);
    }
  }

  // ---- figures rolling on the frame clock

  static void startRoll(Tile& tile, std::vector<NumericRoll> rolls) {
    tile.rolls = std::move(rolls);
    tile.rollStart = 0;
    tile.rollingFrame.reset();
    if (tile.rolls.empty()) return;
    tile.rollingFrame = rollFrame(*tile.laidOut, tile.rolls, 0);
    if (!tile.rollTick) tile.rollTick = gtk_widget_add_tick_callback(tile.window, onRollTick, &tile, nullptr);
  }

  static gboolean onRollTick(GtkWidget* window, GdkFrameClock* clock, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    const gint64 now = gdk_frame_clock_get_frame_time(clock);
    if (!tile.rollStart) tile.rollStart = now;
    const double progress = static_cast<double>(now - tile.rollStart) / (kNumericRollSeconds * G_USEC_PER_SEC);
    if (progress >= 1 || !tile.laidOut) {
      tile.rollingFrame.reset();
      tile.rolls.clear();
      tile.rollTick = 0;
      gtk_widget_queue_draw(window);
      return G_SOURCE_REMOVE;
    }
    tile.rollingFrame = rollFrame(*tile.laidOut, tile.rolls, progress);
    gtk_widget_queue_draw(window);
    return G_SOURCE_CONTINUE;
  }

  // ---- windows

  DesktopRect workArea() const {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 1280, 800};
    if (monitor) gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.width, area.height};
  }

  DesktopPoint placeNew(const Tile& tile) {
    // Every placed widget with a place counts, also those whose window is not open yet.
    std::vector<DesktopRect> taken;
    for (const auto& placed : loadInstalledWidgets(request_.registry).widgets) {
      const auto at = positions_.find(placed.id);
      if (placed.id == tile.installed.id || at == positions_.end()) continue;
      const Size size = displaySize(placed.family);
      taken.push_back({at->second.x, at->second.y, static_cast<int>(size.width), static_cast<int>(size.height)});
    }
    const Size size = displaySize(tile.installed.family);
    return freeSpot(workArea(), static_cast<int>(size.width), static_cast<int>(size.height), taken);
  }

  void openWindow(Tile& tile) {
    const Size size = displaySize(tile.installed.family);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    tile.window = window;
    const std::string title = fmt::format("{} · {}", tile.installed.kind, tile.installed.id);
    gtk_window_set_title(GTK_WINDOW(window), title.c_str());
    gtk_window_set_role(GTK_WINDOW(window), tile.installed.id.c_str());
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
      gtk_widget_set_visual(window, rgba);
    }
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_widget_set_size_request(window, static_cast<int>(size.width), static_cast<int>(size.height));
    gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(size.width), static_cast<int>(size.height));
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);

    auto known = positions_.find(tile.installed.id);
    if (known != positions_.end()) {
      tile.position = known->second;
    } else {
      tile.position = placeNew(tile);
      positions_[tile.installed.id] = tile.position;
      savePositions();
    }

    if (useLayerShell_) {
      GtkWindow* w = GTK_WINDOW(window);
      gtk_layer_init_for_window(w);
      gtk_layer_set_layer(w, GTK_LAYER_SHELL_LAYER_BOTTOM);
      gtk_layer_set_namespace(w, hostIdentity().folderName.c_str());
      gtk_layer_set_keyboard_mode(w, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
      gtk_layer_set_anchor(w, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
      gtk_layer_set_anchor(w, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    } else {
      // Desktop-like on X11: below other windows, on every workspace, in no task list.
      gtk_window_set_keep_below(GTK_WINDOW(window), TRUE);
      gtk_window_stick(GTK_WINDOW(window));
      gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
      gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
      gtk_window_set_accept_focus(GTK_WINDOW(window), FALSE);
    }
    moveTo(tile, tile.position);

    g_signal_connect(window, "draw", G_CALLBACK(onDraw), &tile);
    g_signal_connect(window, "button-press-event", G_CALLBACK(onPress), &tile);
    g_signal_connect(window, "button-release-event", G_CALLBACK(onRelease), &tile);
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(onMotion), &tile);
    g_signal_connect(window, "delete-event", G_CALLBACK(gtk_true), nullptr);
    g_signal_connect(window, "notify::scale-factor", G_CALLBACK(onScaleChanged), &tile);
    g_signal_connect(gtk_widget_get_screen(window), "composited-changed", G_CALLBACK(onCompositedChanged), &tile);
    gtk_widget_show(window);
    cutCorners(tile);  // the shape is set on the realised window
  }

  /// Without a compositor the clear corners of an RGBA window show black; the window's
  /// shape then leaves them out (hard-edged, but no black squares).
  static void cutCorners(Tile& tile) {
    if (gdk_screen_is_composited(gtk_widget_get_screen(tile.window)) || !tile.laidOut) {
      gtk_widget_shape_combine_region(tile.window, nullptr);
      return;
    }
    // The shape is what the widget covers when drawn: its continuous corners included.
    const Size size = displaySize(tile.installed.family);
    cairo_surface_t* drawn =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width), static_cast<int>(size.height));
    cairo_t* cr = cairo_create(drawn);
    auto options = renderOptions(*tile.widget, *tile.entry, tile.host->drawingOptions(tile));
    options.scale = 1;
    ui::drawWidget(cr, *tile.laidOut, options);
    cairo_destroy(cr);
    cairo_region_t* region = gdk_cairo_region_create_from_surface(drawn);
    gtk_widget_shape_combine_region(tile.window, region);
    cairo_region_destroy(region);
    cairo_surface_destroy(drawn);
  }

  static void onCompositedChanged(GdkScreen*, gpointer data) { cutCorners(*static_cast<Tile*>(data)); }

  void moveTo(Tile& tile, DesktopPoint point) {
    tile.position = point;
    if (useLayerShell_) {
      gtk_layer_set_margin(GTK_WINDOW(tile.window), GTK_LAYER_SHELL_EDGE_LEFT, point.x);
      gtk_layer_set_margin(GTK_WINDOW(tile.window), GTK_LAYER_SHELL_EDGE_TOP, point.y);
    } else {
      gtk_window_move(GTK_WINDOW(tile.window), point.x, point.y);
    }
  }

  void savePositions() {
    if (positionsFile_.empty()) return;
    if (auto error = saveWidgetPositions(positionsFile_, positions_)) err_ << *error << '\n' << std::flush;
  }

  static gboolean onDraw(GtkWidget* window, cairo_t* cr, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (!tile.laidOut) return TRUE;
    auto options = renderOptions(*tile.widget, *tile.entry, tile.host->drawingOptions(tile));
    options.scale = gtk_widget_get_scale_factor(window);
    options.intentPending = tile.pending;
    ui::drawWidget(cr, tile.rollingFrame ? *tile.rollingFrame : *tile.laidOut, options);
    return TRUE;
  }

  static void onScaleChanged(GObject*, GParamSpec*, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    if (tile.host->relayOut(tile)) gtk_widget_queue_draw(tile.window);
  }

  // ---- pointer: click, drag, menu

  static gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    if (event->type != GDK_BUTTON_PRESS) return TRUE;  // double clicks are two clicks already
    if (event->button == GDK_BUTTON_SECONDARY) {
      tile.host->openMenu(tile, reinterpret_cast<GdkEvent*>(event));
      return TRUE;
    }
    if (event->button != GDK_BUTTON_PRIMARY) return TRUE;
    tile.pressed = true;
    tile.moved = false;
    tile.pressX = event->x;
    tile.pressY = event->y;
    tile.pressRootX = event->x_root;
    tile.pressRootY = event->y_root;
    tile.positionAtPress = tile.position;
    tile.dragging = (event->state & GDK_CONTROL_MASK) != 0;
    if (!tile.dragging) tile.longPress = g_timeout_add(kLongPressMilliseconds, onLongPress, &tile);
    return TRUE;
  }

  static gboolean onLongPress(gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    tile.longPress = 0;
    if (tile.pressed && !tile.moved) tile.dragging = true;
    return G_SOURCE_REMOVE;
  }

  static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    if (!tile.pressed) return TRUE;
    const double dx = event->x_root - tile.pressRootX;
    const double dy = event->y_root - tile.pressRootY;
    if (tile.dragging) {
      tile.host->moveTo(tile, {tile.positionAtPress.x + static_cast<int>(dx), tile.positionAtPress.y + static_cast<int>(dy)});
      return TRUE;
    }
    if (dx * dx + dy * dy > kClickSlop * kClickSlop) tile.moved = true;
    return TRUE;
  }

  static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto& tile = *static_cast<Tile*>(data);
    if (event->button != GDK_BUTTON_PRIMARY || !tile.pressed) return TRUE;
    tile.pressed = false;
    if (tile.longPress) {
      g_source_remove(tile.longPress);
      tile.longPress = 0;
    }
    if (tile.dragging) {
      tile.dragging = false;
      tile.host->positions_[tile.installed.id] = tile.position;
      tile.host->savePositions();
      return TRUE;
    }
    if (!tile.moved) tile.host->activate(tile, tile.pressX, tile.pressY);
    return TRUE;
  }

  /// What `tap` does: the innermost button's intent, else the innermost link, else the
  /// widget's own link.
  void activate(Tile& tile, double x, double y) {
    if (!tile.laidOut) return;
    const auto hit = ui::hitTest(*tile.laidOut, ui::Point{x, y});
    if (!hit) return;
    if (hit->intent) {
      tile.pending = true;
      gtk_widget_queue_draw(tile.window);
      auto sink = std::make_shared<InProcessSink>([this](const ReloadRequest& r) { requestRound(r); });
      if (auto error = runTappedIntent(*hit->intent, sink)) tellUser(error->message, err_);
      return;
    }
    if (hit->url) openLink(*hit->url);
  }

  void openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
      tellUser(fmt::format("Ungültiger Link: „{}“", url), err_);
      return;
    }
    std::ostream& err = err_;
    spawnWatched({"xdg-open", url}, [url, &err](bool succeeded) {
      if (!succeeded) tellUser(fmt::format("Der Link {} konnte nicht geöffnet werden: kein Programm dafür eingerichtet", url), err);
    });
  }

  void spawnSelf(std::vector<std::string> arguments, std::string failure) {
    gchar* self = g_file_read_link("/proc/self/exe", nullptr);
    if (!self) {
      tellUser(failure, err_);
      return;
    }
    arguments.insert(arguments.begin(), self);
    g_free(self);
    std::ostream& err = err_;
    spawnWatched(arguments, [failure, &err](bool succeeded) {
      if (!succeeded) tellUser(failure, err);
    });
  }

  struct MenuAction {
    DesktopHost* host;
    std::vector<std::string> arguments;
    std::string failure;
  };

  static void onMenuItem(GtkMenuItem*, gpointer data) {
    auto* action = static_cast<MenuAction*>(data);
    action->host->spawnSelf(action->arguments, action->failure);
  }

  void addMenuItem(GtkWidget* menu, const std::string& label, MenuAction action, bool sensitive = true) {
    GtkWidget* item = gtk_menu_item_new_with_label(label.c_str());
    gtk_widget_set_sensitive(item, sensitive);
    g_signal_connect_data(item, "activate", G_CALLBACK(onMenuItem), new MenuAction(std::move(action)),
                          [](gpointer data, GClosure*) { delete static_cast<MenuAction*>(data); },
                          static_cast<GConnectFlags>(0));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }

  void openMenu(Tile& tile, GdkEvent* event) {
    if (tile.menu) gtk_widget_destroy(tile.menu);
    GtkWidget* menu = gtk_menu_new();
    tile.menu = menu;
    const std::string& id = tile.installed.id;
    addMenuItem(menu, "Widget bearbeiten …",
                {this, {"edit", id}, "Der Dialog „Widget bearbeiten“ konnte nicht geöffnet werden"});
    for (WidgetFamily family : tile.widget->declaration().supportedFamilies) {
      const std::string name(shortFamilyName(family));
      addMenuItem(menu, fmt::format("Größe: {}", familyLabel(family)),
                  {this, {"edit", id, "--family", name}, fmt::format("Die Größe konnte nicht geändert werden ({})", name)},
                  family != tile.installed.family);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    addMenuItem(menu, "Entfernen", {this, {"remove", id}, "Das Widget konnte nicht entfernt werden"});
    addMenuItem(menu, "Widgets hinzufügen …",
                {this, {"add"}, "Das Fenster „Widgets hinzufügen“ konnte nicht geöffnet werden"});
    gtk_widget_show_all(menu);
    gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
  }

  // ---- rounds

  void requestRound(const ReloadRequest& request) {
    inProcess_.add(request);
    if (!idleRound_) idleRound_ = g_idle_add(onIdleRound, this);
  }

  static gboolean onIdleRound(gpointer data) {
    auto* host = static_cast<DesktopHost*>(data);
    host->idleRound_ = 0;
    ReloadBatch batch = std::exchange(host->inProcess_, {});
    host->live_.step(batch);
    host->reschedule();
    return G_SOURCE_REMOVE;
  }

  static gboolean onRequests(gint, GIOCondition, gpointer data) {
    auto* host = static_cast<DesktopHost*>(data);
    // Everything queued is one round, however many datagrams it was.
    const ReloadBatch batch = host->request_.listener->takeQueued();
    if (!batch.empty()) host->live_.step(batch);
    host->reschedule();
    return G_SOURCE_CONTINUE;
  }

  void reschedule() {
    if (wake_) g_source_remove(wake_);
    wake_ = 0;
    auto wake = live_.nextWake();
    if (!wake) return;  // nothing is due: sleep until a request comes
    const double seconds = std::max(0.0, wake->timeIntervalSince(foundation::Date::now()));
    const double milliseconds = std::min(seconds * 1000 + 1, static_cast<double>(G_MAXUINT / 2));
    wake_ = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(milliseconds), onWake, this, nullptr);
  }

  static gboolean onWake(gpointer data) {
    auto* host = static_cast<DesktopHost*>(data);
    host->wake_ = 0;
    host->live_.step();
    host->reschedule();
    return G_SOURCE_REMOVE;
  }

  static gboolean onQuit(gpointer) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
  }

  static void onDisplayClosed(GdkDisplay*, gboolean, gpointer) { gtk_main_quit(); }

  DesktopRequest request_;
  std::ostream& out_;
  std::ostream& err_;
  LiveHost live_;
  std::map<std::string, std::unique_ptr<Tile>> tiles_;
  std::map<std::string, DesktopPoint> positions_;
  std::filesystem::path positionsFile_;
  std::unique_ptr<ColorSchemeWatch> schemeWatch_;
  bool useLayerShell_ = false;
  std::vector<guint> sources_;
  guint wake_ = 0;
  guint idleRound_ = 0;
  ReloadBatch inProcess_;
};

}  // namespace

int runDesktopHost(const WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err) {
  // We draw with Cairo alone; GDK's GL probing would map a whole GL driver (tens of MB).
  const bool glChosen = g_getenv("GDK_GL") != nullptr;
  if (!glChosen) g_setenv("GDK_GL", "disable", TRUE);
  const bool opened = gtk_init_check(nullptr, nullptr);
  if (!glChosen) g_unsetenv("GDK_GL");  // not for the programs we start
  if (!opened) {
    err << "Kein Bildschirm erreichbar (weder DISPLAY noch WAYLAND_DISPLAY nutzbar); „host“ schreibt Bilder\n";
    return 2;
  }
#ifdef GDK_WINDOWING_X11
  if (isX11()) {
    endingListener = request.listener;
    endingLog = &out;
    XSetIOErrorHandler(onDisplayLost);
  }
#endif
  DesktopHost host(bundle, request, out, err);
  const int status = host.run();
  endingListener = nullptr;
  endingLog = nullptr;
  return status;
}

}  // namespace widgetkit
