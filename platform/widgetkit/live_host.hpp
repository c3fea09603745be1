// The live host: keeps one PNG per installed widget current in a folder.
//
// It draws each installed widget's entry for now, redraws when the next entry's date
// comes, asks the provider for a new timeline when the reload policy says so, and on
// every widget-centre request for the widget's kind (or all kinds), re-reading the
// installed-widget registry then so placed and removed widgets show up at once.
//
//   auto opened = widgetkit::ReloadListener::open();
//   widgetkit::LiveHost host(bundle, {.folder = folder}, std::cout, std::cerr);
//   host.run(*opened.listener);   // returns once the listener is shut down
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/widgetkit/installed_widgets.hpp"
#include "platform/widgetkit/reload_channel.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {

struct LiveHostOptions {
  std::filesystem::path folder;
  std::filesystem::path registry;
  double scale = 2;
};

class LiveHost {
 public:
  /// How long a widget whose provider gave nothing waits before the host asks again,
  /// and the least time between two timelines the host asks for on its own.
  static constexpr std::chrono::seconds kRetryInterval{60};
  /// The longest the host sleeps before it looks at the clock again.
  static constexpr std::chrono::seconds kLongestWait{60};

  LiveHost(const WidgetBundle& bundle, LiveHostOptions options, std::ostream& log, std::ostream& err);

  /// Draws and keeps drawing until `listener` is shut down.
  void run(ReloadListener& listener);

  /// One round without waiting: takes a request (if any), re-reads the registry when
  /// asked to, fetches due timelines and redraws what changed.
  void step(const std::optional<ReloadRequest>& request);

  /// When the next entry date or reload date of any widget comes.
  std::optional<foundation::Date> nextWake() const;

 private:
  struct Placed {
    InstalledWidget installed;
    const Widget* widget = nullptr;
    WidgetConfiguration configuration;
    std::optional<AnyTimeline> timeline;
    bool needsTimeline = true;
    std::optional<foundation::Date> lastFetch;
    std::optional<foundation::Date> reloadAt;
    /// Index of the drawn entry; absent before the first picture.
    std::optional<std::size_t> shownIndex;
  };

  void syncRegistry();
  void refresh(Placed& placed, foundation::Date now);
  void fetch(Placed& placed, foundation::Date now);
  void draw(Placed& placed, std::size_t index);
  std::filesystem::path pictureFile(const Placed& placed) const;

  const WidgetBundle& bundle_;
  LiveHostOptions options_;
  std::ostream& log_;
  std::ostream& err_;
  std::map<std::string, Placed> placed_;
  std::optional<std::string> lastRegistryError_;
};

/// True when `id` can name a file in the picture folder: letters, digits, ".", "_" and
/// "-", and not "." or "..".
bool isSafePictureName(std::string_view id);

}  // namespace widgetkit
