// The on-screen host: one borderless, transparent window per placed widget. Rounds and
// actions run on a worker (BackgroundRounds); this thread draws what they finished and
// writes what they wrote (desktop_host.hpp tells the threads).
#include "host/desktop/desktop_host.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <fmt/format.h>

#include "platform/ui/render/hit_testing.hpp"
#include "host/desktop/background_rounds.hpp"
#include "host/desktop/callback_guard.hpp"
#include "host/desktop/color_scheme_watch.hpp"
#include "host/desktop/desktop_arrangement.hpp"
#include "host/desktop/desktop_notice.hpp"
#include "host/desktop/desktop_surface.hpp"
#include "host/desktop/desktop_tile.hpp"
#include "host/desktop/desktop_trace.hpp"
#include "host/desktop/display_ending.hpp"
#include "host/desktop/desktop_link.hpp"
#include "host/desktop/widget_menu.hpp"
#include "host/desktop/widget_positions.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host::desktop {
namespace {

/// How long the end waits for the worker before it leaves its round unfinished.
constexpr std::chrono::milliseconds kRoundPatienceAtEnd{100};

class DesktopHost final : public TileOwner {
 public:
  DesktopHost(const widgetkit::WidgetBundle& bundle, const DesktopRequest& request, DesktopDisplay display,
              DisplayEnding& ending, std::ostream& out, std::ostream& err)
      : bundle_(bundle),
        request_(request),
        display_(std::move(display)),
        ending_(ending),
        out_(out),
        err_(err),
        menu_(request.passedOn, err),
        surface_(detectDesktopSurface()) {}

  ~DesktopHost() override {
    ending_.settleFirst(nullptr);
    for (guint source : sources_) g_source_remove(source);
    rounds_.reset();  // no more outcomes come
    if (inboxSource_) g_source_remove(inboxSource_);
    if (stopWatchingOutputs_) stopWatchingOutputs_();
    tiles_.clear();
  }

  int run() {
    if (!request_.scheme) {
      schemeWatch_ = std::make_unique<ColorSchemeWatch>([this](ui::ColorScheme) {
        guarded(err_, "Die Widgets konnten nicht neu gezeichnet werden", [&] {
          for (auto& [id, tile] : tiles_) tile->relayOut();
        });
      });
    }
    if (auto path = widgetPositionsPath()) {
      positionsFile_ = *path;
      const auto former = formerWidgetPositionsPath();
      if (former) {
        if (const auto moved = moveFormerWidgetPositions(*path, *former); moved.failed()) {
          err_ << foundation::terminalSafe(moved.error().message) << '\n' << std::flush;
        }
      }
      auto loaded = loadWidgetPositions(*path, former);
      if (loaded) {
        positions_ = std::move(loaded).value();
      } else {
        err_ << foundation::terminalSafe(loaded.error().message) << '\n' << std::flush;
      }
      savedPositions_ = positions_;
    }
    if (const auto limitation = surfaceLimitation(surface_, display_); !limitation.empty()) err_ << limitation << '\n' << std::flush;

    sources_.push_back(g_unix_fd_add(request_.listener->descriptor(), G_IO_IN, onRequests, this));
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sources_.push_back(g_unix_signal_add(signal, onQuit, this));
    // One that came before the toolkit's handling was only noted.
    if (request_.endAsked && request_.endAsked()) {
      out_ << "Host beendet\n" << std::flush;
      return 0;
    }
    g_signal_connect(gdk_display_get_default(), "closed", G_CALLBACK(onDisplayClosed), this);
    outputs_ = desktopOutputs();
    stopWatchingOutputs_ = watchOutputs([this] {
      // Also on a new scale or mode: every widget placed and drawn again, moved or not.
      guarded(err_, "Die Widgets konnten nicht neu verteilt werden", [&] {
        outputs_ = desktopOutputs();
        // Before the first round shows them, an arrangement without widgets would forget
        // every kept place.
        if (!tiles_.empty()) arrange({}, true);
      });
      if (traceWanted()) {
        std::string outputs;
        for (const auto& output : outputs_) {
          const auto& g = output.geometry;
          outputs += fmt::format("{}{} {}×{}+{}+{}", outputs.empty() ? "" : ", ", output.name, g.width, g.height, g.x, g.y);
        }
        trace(out_, "Schreibtisch", "Ausgaben geändert, Widgets neu verteilt: " + outputs);
      }
    });

    rounds_ = std::make_unique<BackgroundRounds>(
        bundle_, LiveHostOptions{request_.registry, request_.preview},
        [this](RoundOutcome outcome) { post(std::move(outcome)); });
    rounds_->traceEndTo(out_);
    // A lost display ends the process from inside the toolkit; an action under way may
    // finish first there too.
    ending_.settleFirst([this] { rounds_->stop(kRoundPatienceAtEnd); });
    gtk_main();
    ending_.settleFirst(nullptr);
    // An action under way may finish writing. A round reading a large snapshot is not
    // waited for: the process ends at once, cleaned up as after a lost display.
    const bool ended = rounds_->stop(kRoundPatienceAtEnd);
    writeWhatTheWorkerWrote();  // by rounds finished after the main loop
    if (!ended && rounds_->actionUnderWay()) {
      err_ << "Eine begonnene Aktion wurde nicht fertig: Ihr Eintrag im Widget-Zustand fehlt; das Widget zeigt "
              "sie, sobald die App sie übernommen hat\n"
           << std::flush;
    }
    if (!ended) endHostNow();
    rounds_.reset();
    tiles_.clear();
    out_ << "Host beendet\n" << std::flush;
    return 0;
  }

  // ---- TileOwner

  DrawingOptions drawingOptions() const override {
    DrawingOptions options;
    options.scheme = request_.scheme ? *request_.scheme
                                     : (schemeWatch_ ? schemeWatch_->current() : ui::ColorScheme::light);
    options.mode = request_.mode;
    return options;
  }

  /// What `tap` does: the innermost button's intent, else the innermost link, else the
  /// widget's own link.
  void clicked(DesktopTile& tile, double x, double y) override {
    if (!tile.laidOut()) return;
    const auto hit = ui::hitTest(*tile.laidOut(), ui::Point{x, y});
    if (!hit) return;
    if (hit->intent) {
      tile.setPending(true);  // drawn at once, while the action runs on the worker
      rounds_->runAction(tile.installed().id, *hit->intent);
      return;
    }
    if (hit->url) openLinkFromDesktop(*hit->url, err_);
  }

  void dragged(DesktopTile& tile, double dx, double dy) override {
    const DesktopPoint from = tile.onScreenAtPress();
    const DesktopPoint to{from.x + static_cast<int>(dx), from.y + static_cast<int>(dy)};
    const widgetkit::Size size = widgetkit::displaySize(tile.installed().family);
    const DesktopRect dragged{to.x, to.y, static_cast<int>(size.width), static_cast<int>(size.height)};
    const auto frame = dragFrame(outputs_, tile.place().output, dragged, surface_ == DesktopSurface::layerShell);
    tile.moveTo(frame.place, to, frame.windowAt);
    tile.showStandIns(frame.standIns);
  }

  void dropped(DesktopTile& tile) override {
    tile.showStandIns({});
    positions_[tile.installed().id] = WidgetPlace{"", tile.onScreen()};
    // Dropped onto another, it is the one that moves on to the nearest clear spot.
    arrange({tile.installed().id});
  }

  void menuWanted(DesktopTile& tile, GdkEvent* event) override {
    tile.keepMenu(menu_.open(tile.installed(), tile.widget(), event));
  }

  void placedElsewhere(DesktopTile& tile, DesktopPoint actual) override {
    const std::string id = tile.installed().id;
    const widgetkit::Size size = widgetkit::displaySize(tile.installed().family);
    tile.settledAt(placeShowing(outputs_, {actual.x, actual.y, static_cast<int>(size.width),
                                           static_cast<int>(size.height)}),
                   actual);
    const auto arranged = arrangeAfterWindowManager(outputs_, widgetsInOrder({}), positions_, id, actual);
    if (const auto before = refusedAt_.find(id); before != refusedAt_.end() && before->second == actual) {
      // Asked to move clear and put back where it chose: left there, asking again would
      // fight it; kept only where it covers no other widget.
      if (arranged.places.count(id) && arranged.places.at(id) == tile.place()) {
        positions_[id] = tile.place();
        if (positions_ != savedPositions_) savePositions();
      }
      return;
    }
    refusedAt_[id] = actual;
    show(arranged, {id});
  }

  bool canDrag() const override { return surfaceKeepsPlaces(surface_); }
  std::ostream& errors() override { return err_; }
  void retire(widgetkit::AnyTimelineEntry entry) override { retired_.push_back(std::move(entry)); }
  std::ostream& output() override { return out_; }

 private:
  // ---- outcomes of the worker, drawn on this thread

  void post(RoundOutcome outcome) {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(outcome));
    // At the priority of input events, not below them: a steady stream of pointer motion
    // would otherwise keep finished rounds from ever being shown.
    if (!inboxSource_) inboxSource_ = g_idle_add_full(G_PRIORITY_DEFAULT, onInbox, this, nullptr);
  }

  static gboolean onInbox(gpointer data) {
    auto* host = static_cast<DesktopHost*>(data);
    std::vector<RoundOutcome> outcomes;
    {
      std::lock_guard lock(host->inboxMutex_);
      host->inboxSource_ = 0;
      outcomes = std::exchange(host->inbox_, {});
    }
    bool replaced = false;
    for (auto& outcome : outcomes) {
      host->write(outcome);
      replaced = replaced || !outcome.shown.empty() || !outcome.withdrawn.empty();
      guarded(host->err_, "Die Widgets konnten nicht gezeigt werden", [&] { host->apply(std::move(outcome)); });
    }
    outcomes.clear();
    // The entries shown before may have held the last of an older snapshot: the worker
    // frees it, not this thread.
    if (replaced) host->rounds_->releaseMemory(std::exchange(host->retired_, {}));
    return G_SOURCE_REMOVE;
  }

  /// This thread alone writes to the program's streams: the worker's words come here.
  void write(RoundOutcome& outcome) {
    if (!outcome.log.empty()) out_ << std::exchange(outcome.log, {}) << std::flush;
    if (!outcome.errors.empty()) err_ << std::exchange(outcome.errors, {}) << std::flush;
  }

  void writeWhatTheWorkerWrote() {
    std::lock_guard lock(inboxMutex_);
    for (auto& outcome : inbox_) write(outcome);
  }

  void apply(RoundOutcome outcome) {
    if (outcome.registryOrder) registryOrder_ = std::move(*outcome.registryOrder);
    bool removed = false;
    for (const auto& gone : outcome.withdrawn) {
      if (auto tile = tiles_.find(gone.id); tile != tiles_.end()) retire(tile->second->entry());
      tiles_.erase(gone.id);
      removed = positions_.erase(gone.id) > 0 || removed;
    }
    std::set<std::string> resized;
    bool added = false;
    for (auto& shown : outcome.shown) {
      const std::string id = shown.installed.id;
      auto& slot = tiles_[id];
      if (slot && slot->installed().family == shown.installed.family) {
        if (!slot->update(shown.installed, *shown.widget, std::move(shown.entry))) rounds_->showAgain(id);
        continue;
      }
      if (slot) {
        resized.insert(id);  // another size: a new window
        retire(slot->entry());
      }
      slot = std::make_unique<DesktopTile>(*this, shown.installed, *shown.widget, std::move(shown.entry));
      if (!slot->relayOut()) {
        tiles_.erase(id);
        rounds_->showAgain(id);
        continue;
      }
      added = true;
    }
    if (added || removed) arrange(resized);
    for (const auto& id : outcome.settled) {
      if (auto tile = tiles_.find(id); tile != tiles_.end()) tile->second->setPending(false);
    }
    for (const auto& message : outcome.messages) tellUser(message, err_);
    if (outcome.first) {
      const auto count = tiles_.size();
      out_ << fmt::format("Schreibtisch-Host läuft: {} {} ({})\n", count, count == 1 ? "Widget" : "Widgets",
                          surfaceName(surface_))
           << std::flush;
    }
  }

  // ---- places

  /// Widgets in the order new ones are placed: the bundle's, then the registry's as the
  /// worker last read it (this thread reads no files).
  std::vector<WidgetToArrange> widgetsInOrder(const std::set<std::string>& changed) const {
    const std::vector<std::string>& ids = registryOrder_;
    const auto bundleIndex = [&](const DesktopTile& tile) {
      const auto& all = bundle_.widgets();
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (&all[i] == &tile.widget()) return i;
      }
      return all.size();
    };
    const auto registryIndex = [&](const std::string& id) {
      return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    };
    std::vector<const DesktopTile*> ordered;
    for (const auto& [id, tile] : tiles_) ordered.push_back(tile.get());
    std::stable_sort(ordered.begin(), ordered.end(), [&](const DesktopTile* a, const DesktopTile* b) {
      return std::pair(bundleIndex(*a), registryIndex(a->installed().id)) <
             std::pair(bundleIndex(*b), registryIndex(b->installed().id));
    });
    std::vector<WidgetToArrange> widgets;
    for (const auto* tile : ordered) {
      const widgetkit::Size size = widgetkit::displaySize(tile->installed().family);
      widgets.push_back({tile->installed().id, static_cast<int>(size.width), static_cast<int>(size.height),
                         changed.count(tile->installed().id) > 0});
    }
    return widgets;
  }

  /// Every widget to its place (new ones opened there), and the places saved when they
  /// changed and the desktop keeps them.
  /// `changed`: widgets resized or dropped since their place was kept; they give way.
  void arrange(const std::set<std::string>& changed, bool placeAll = false) {
    show(arrangeWidgets(outputs_, widgetsInOrder(changed), positions_), changed, placeAll);
  }

  void show(const Arrangement& arranged, const std::set<std::string>& changed, bool placeAll = false) {
    for (auto& [id, tile] : tiles_) {
      const auto place = arranged.places.find(id);
      const auto onScreen = arranged.onScreen.find(id);
      if (place == arranged.places.end() || onScreen == arranged.onScreen.end()) continue;
      if (!tile->window()) {
        tile->open(surface_, windowTitle(*tile), place->second, onScreen->second);
      } else if (placeAll || tile->place() != place->second || tile->onScreen() != onScreen->second) {
        tile->moveTo(place->second, onScreen->second);
        if (placeAll) gtk_widget_queue_draw(tile->window());
      }
    }
    if (!surfaceKeepsPlaces(surface_)) return;  // the compositor placed them, not we
    auto places = arranged.places;
    // A place on an output that is not connected now is kept for when it comes back;
    // meanwhile the widget is shown on another one.
    for (auto& [id, place] : places) {
      const auto kept = positions_.find(id);
      if (kept == positions_.end() || kept->second.output.empty() || changed.count(id) > 0) continue;
      if (!outputNamed(outputs_, kept->second.output)) place = kept->second;
    }
    positions_ = std::move(places);
    // Also when only a removed widget's place went.
    if (positions_ != savedPositions_) savePositions();
  }

  static std::string windowTitle(const DesktopTile& tile) {
    return fmt::format("{} · {}", tile.widget().declaration().displayName, widgetkit::familyTitle(tile.installed().family));
  }

  void savePositions() {
    if (positionsFile_.empty()) return;
    if (const auto saved = saveWidgetPositions(positionsFile_, positions_); saved.failed()) {
      err_ << foundation::terminalSafe(saved.error().message) << '\n' << std::flush;
    }
    savedPositions_ = positions_;  // tried once per change, not again at every move
  }

  // ---- requests and the end

  static gboolean onRequests(gint, GIOCondition, gpointer data) {
    auto* host = static_cast<DesktopHost*>(data);
    guarded(host->err_, "Die Anfragen konnten nicht gelesen werden", [&] {
      // Everything queued is one round, however many datagrams it was.
      const widgetkit::ReloadBatch batch = host->request_.listener->takeQueued();
      if (!batch.empty()) host->rounds_->requestRound(batch);
    });
    return G_SOURCE_CONTINUE;
  }

  static gboolean onQuit(gpointer) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
  }

  static void onDisplayClosed(GdkDisplay*, gboolean, gpointer) { gtk_main_quit(); }

  const widgetkit::WidgetBundle& bundle_;
  DesktopRequest request_;
  DesktopDisplay display_;
  DisplayEnding& ending_;
  std::ostream& out_;
  std::ostream& err_;
  WidgetMenu menu_;
  DesktopSurface surface_;
  std::unique_ptr<BackgroundRounds> rounds_;
  std::map<std::string, std::unique_ptr<DesktopTile>> tiles_;
  /// The outputs as they were when they last changed, the primary one first.
  std::vector<DesktopOutput> outputs_;
  std::map<std::string, WidgetPlace> positions_;
  /// Where the window manager last put a widget other than asked, by id.
  std::map<std::string, DesktopPoint> refusedAt_;
  /// The registry's ids in their order, as the worker last read it.
  std::vector<std::string> registryOrder_;
  /// What positions.json holds now.
  std::map<std::string, WidgetPlace> savedPositions_;
  std::filesystem::path positionsFile_;
  std::unique_ptr<ColorSchemeWatch> schemeWatch_;
  std::function<void()> stopWatchingOutputs_;
  std::vector<guint> sources_;

  std::mutex inboxMutex_;
  std::vector<RoundOutcome> inbox_;
  guint inboxSource_ = 0;
  /// Entries no tile shows any more, handed to the worker after each outcome.
  std::vector<widgetkit::AnyTimelineEntry> retired_;
};

}  // namespace

int runDesktopHost(const widgetkit::WidgetBundle& bundle, const DesktopRequest& request, std::ostream& out, std::ostream& err) {
  // We draw with Cairo alone; GDK's GL probing would map a whole GL driver (tens of MB).
  const bool glChosen = g_getenv("GDK_GL") != nullptr;
  if (!glChosen) g_setenv("GDK_GL", "disable", TRUE);
  const DesktopDisplay display = openDesktopDisplay();
  if (!glChosen) g_unsetenv("GDK_GL");  // not for the programs we start
  if (!display.opened) {
    err << "Kein Bildschirm erreichbar (weder DISPLAY noch WAYLAND_DISPLAY nutzbar); „host“ schreibt Bilder\n";
    return 2;
  }
  if (request.scheme) {
    // The right-click menu in the scheme asked for, as the widgets.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                 *request.scheme == ui::ColorScheme::dark ? TRUE : FALSE, nullptr);
  }
  DisplayEnding ending(*request.listener, out, request.beforeAbruptEnd);
  DesktopHost host(bundle, request, display, ending, out, err);
  return host.run();
}

}  // namespace host::desktop
