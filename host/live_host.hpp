// The live host's scheduler: keeps each installed widget's current entry shown on an
// output (pictures in a folder, or windows on the desktop).
//
// It shows each installed widget's entry for now, shows the next when its date comes,
// asks the provider for a new timeline when the reload policy says so, and on
// widget-centre requests for the widget's kind (or all kinds), re-reading the
// installed-widget registry then so placed and removed widgets show up at once. A
// burst of requests that queued up while a round ran is one more round, not one each.
//
//   auto opened = widgetkit::ReloadListener::open();
//   host::PictureFolder pictures(folder, 2, std::cout, std::cerr);
//   host::LiveHost host(bundle, {.registry = path}, pictures, std::cout, std::cerr);
//   host.run(*opened.value());   // returns once the listener is shut down
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "host/options.hpp"
#include "host/output.hpp"
#include "host/memory_return.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

struct LiveHostOptions {
  std::filesystem::path registry;
  /// Shows each widget's gallery preview instead of its timeline.
  bool preview = false;
};

class LiveHost {
 public:
  /// How long a widget whose provider gave nothing waits before the host asks again,
  /// and the least time between two timelines the host asks for on its own.
  static constexpr std::chrono::seconds kRetryInterval{60};
  /// The longest the host sleeps before it looks at the clock again.
  static constexpr std::chrono::seconds kLongestWait{60};

  LiveHost(const widgetkit::WidgetBundle& bundle, LiveHostOptions options, HostOutput& output, std::ostream& log,
           std::ostream& err);

  /// Shows and keeps showing until `listener` is shut down.
  void run(widgetkit::ReloadListener& listener);

  /// Waits for requests until the next wake date (at most `kLongestWait`), then runs one
  /// round for all that arrived.
  void serve(widgetkit::ReloadListener& listener);

  /// One round without waiting: re-reads the registry when there are requests, fetches
  /// the timelines asked for or due, and shows what changed.
  void step(const widgetkit::ReloadBatch& requests = {});

  /// Shows the widget's current entry again next round: the output could not take it.
  void showAgain(const std::string& id);

  /// When the next entry date or reload date of any widget comes.
  std::optional<foundation::Date> nextWake() const;
  /// `nextWake`, or earlier when the host is to give memory back by then (see MemoryReturn).
  std::optional<foundation::Date> nextWakeOrMemoryReturn() const;

  /// Gives memory back when the last round found the snapshot shrunk far: for a caller
  /// that just let go of entries this thread's rounds handed out, and with them the last
  /// of an older snapshot.
  void entriesReleased();

 private:
  struct Placed {
    widgetkit::InstalledWidget installed;
    const widgetkit::Widget* widget = nullptr;
    widgetkit::WidgetConfiguration configuration;
    std::optional<widgetkit::AnyTimeline> timeline;
    bool needsTimeline = true;
    std::optional<foundation::Date> lastFetch;
    std::optional<foundation::Date> reloadAt;
    /// Index of the shown entry; absent before the first and after a new timeline.
    std::optional<std::size_t> shownIndex;
    /// The next entry shown is the first of a new timeline.
    bool reloaded = false;
  };

  void syncRegistry();
  void refresh(Placed& placed, foundation::Date now);
  void fetch(Placed& placed, foundation::Date now);
  HostResult<widgetkit::AnyTimeline> previewTimeline(const Placed& placed) const;
  void show(Placed& placed, std::size_t index);

  const widgetkit::WidgetBundle& bundle_;
  LiveHostOptions options_;
  HostOutput& output_;
  std::ostream& log_;
  std::ostream& err_;
  std::map<std::string, Placed> placed_;
  std::optional<std::string> lastRegistryError_;
  /// Timelines asked for so far; a round that asked for any leaves memory to give back.
  std::size_t fetches_ = 0;
  MemoryReturn memory_;
};

/// True when `id` can name a file in the picture folder: letters, digits, ".", "_" and
/// "-", and not "." or "..".
bool isSafePictureName(std::string_view id);

}  // namespace host
