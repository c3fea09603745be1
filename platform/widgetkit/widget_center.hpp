// The widget centre: how code outside the host asks it to redraw widgets, and how it
// learns which widgets are installed.
//
// Reload requests go to a `ReloadSink`. The default sink delivers them to a running
// host (or drops them when none listens); tests install a recorder:
//
//   auto recorder = std::make_shared<widgetkit::RecordingReloadSink>();
//   widgetkit::WidgetCenter::shared().setSink(recorder);
//   widgetkit::WidgetCenter::shared().reloadTimelines("VelloquinToDos");
//   recorder->requests();  // {"VelloquinToDos"}
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

class WidgetCenter {
 public:
  static WidgetCenter& shared();

  void reloadTimelines(const std::string& kind);
  void reloadAllTimelines();

  /// Replaces where requests go; nullptr restores the default delivery.
  void setSink(std::shared_ptr<ReloadSink> sink);

 private:
  std::shared_ptr<ReloadSink> sink() const;

  mutable std::mutex mutex_;
  std::shared_ptr<ReloadSink> sink_;
};

/// The default sink until the host's socket delivery is in place.
std::shared_ptr<ReloadSink> makeDefaultReloadSink();

}  // namespace widgetkit
