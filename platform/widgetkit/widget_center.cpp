/*
 * Routes reload requests from the one shared WidgetCenter to a replaceable sink, and falls back to
 * a default sink when none is set.
 */
#include "platform/widgetkit/widget_center.hpp"

namespace widgetkit {

void RecordingReloadSink::reload(const std::optional<std::string>& kind) {
  std::lock_guard lock(mutex_);
  requests_.push_back(kind.value_or("*"));
}

std::vector<std::string> RecordingReloadSink::requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so readers get a consistent list while other threads keep
  // recording.
  return requests_;
}

void RecordingReloadSink::clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

WidgetCenter& WidgetCenter::shared() {
  static WidgetCenter center;
  return center;
}

void WidgetCenter::reloadTimelines(const std::string& kind) { sink()->reload(kind); }

void WidgetCenter::reloadAllTimelines() { sink()->reload(std::nullopt); }

void WidgetCenter::setSink(std::shared_ptr<ReloadSink> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

std::shared_ptr<ReloadSink> WidgetCenter::sink() const {
  std::lock_guard lock(mutex_);
  // While no sink is set, each call makes a new default sink instead of storing one.
  if (!sink_) return makeDefaultReloadSink();
  return sink_;
}

}  // namespace widgetkit
