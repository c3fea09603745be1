// The widget centre: how code outside the host asks it to redraw widgets, and how it
// learns which widgets are installed.
//
// Reload requests go to a `ReloadSink`. The default sink sends each request to the
// running host's socket (reload_channel.hpp), or drops it when none listens; tests
// install a recorder:
//
//   auto recorder = std::make_shared<widgetkit::RecordingReloadSink>();
//   widgetkit::WidgetCenter::shared().setSink(recorder);
//   widgetkit::WidgetCenter::shared().reloadTimelines("BoardTasks");
//   recorder->requests();  // {"BoardTasks"}
//   { widgetkit::ScopedReloadSink only(recorder); intent.perform(); }  // the sink before is back
//
// The installed widgets are read from the registry (installed_widgets.hpp) on another
// thread; the completion runs there:
//
//   widgetkit::WidgetCenter::shared().getCurrentConfigurations([](widgetkit::CurrentConfigurations result) {
//     if (result) show(result.value()); else say(result.error().localizedDescription);
//   });
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/result.hpp"
#include "platform/widgetcenter/widget_center_error.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace widgetkit {

/// Receives reload requests. `kind` absent means every kind.
class ReloadSink {
 public:
  virtual ~ReloadSink() = default;
  virtual void reload(const std::optional<std::string>& kind) = 0;
};

/// Keeps every request in order; "*" stands for a reload of all kinds.
class RecordingReloadSink final : public ReloadSink {
 public:
  void reload(const std::optional<std::string>& kind) override;
  std::vector<std::string> requests() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

/// One placed widget as the centre reports it.
struct WidgetInfo {
  std::string kind;
  WidgetFamily family = WidgetFamily::systemSmall;
  friend bool operator==(const WidgetInfo&, const WidgetInfo&) = default;
};

/// The placed widgets, or why they could not be read.
using CurrentConfigurations = foundation::Result<std::vector<WidgetInfo>, WidgetCenterError>;

class WidgetCenter {
 public:
  static WidgetCenter& shared();

  void reloadTimelines(const std::string& kind);
  void reloadAllTimelines();

  /// Calls `completion` once, on another thread, with the installed widgets in the
  /// registry's order or with the reason they could not be read.
  void getCurrentConfigurations(std::function<void(CurrentConfigurations)> completion);

  /// Replaces where requests go; nullptr restores the default delivery.
  void setSink(std::shared_ptr<ReloadSink> sink);
  /// `setSink`, giving back the sink set before (nullptr for the default delivery).
  std::shared_ptr<ReloadSink> exchangeSink(std::shared_ptr<ReloadSink> sink);

 private:
  std::shared_ptr<ReloadSink> sink() const;

  mutable std::mutex mutex_;
  std::shared_ptr<ReloadSink> sink_;
};

/// Sends the requests to `sink` for as long as it lives, then to the sink before, also
/// when the code in between throws.
class ScopedReloadSink {
 public:
  explicit ScopedReloadSink(std::shared_ptr<ReloadSink> sink)
      : previous_(WidgetCenter::shared().exchangeSink(std::move(sink))) {}
  ~ScopedReloadSink() { WidgetCenter::shared().setSink(std::move(previous_)); }
  ScopedReloadSink(const ScopedReloadSink&) = delete;
  ScopedReloadSink& operator=(const ScopedReloadSink&) = delete;

 private:
  std::shared_ptr<ReloadSink> previous_;
};

/// The default delivery: the running host's socket.
std::shared_ptr<ReloadSink> makeDefaultReloadSink();

/// What `getCurrentConfigurations` reports, read now on the calling thread.
CurrentConfigurations readCurrentConfigurations();

}  // namespace widgetkit
