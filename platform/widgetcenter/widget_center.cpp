/*
 * Routes reload requests from one process-wide WidgetCenter to a replaceable ReloadSink, and reads
 * the installed-widget registry as kind and family pairs. The sink pointer is guarded by the
 * centre's mutex: each reload fetches the sink under the lock and calls it after the lock is
 * released, so another thread may swap sinks meanwhile. getCurrentConfigurations runs the registry
 * read on a detached thread and passes the result to the completion there. When no thread can be
 * created, it answers with a notStarted error on the calling thread.
 */
#include "platform/widgetcenter/widget_center.hpp"

#include <system_error>
#include <thread>
#include <utility>

#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetcenter/reload_channel.hpp"

namespace widgetkit {

void RecordingReloadSink::reload(const std::optional<std::string>& kind) {
  std::lock_guard lock(mutex_);
  // An absent kind is stored as "*", so reloadAllTimelines shows up as "*" among the plain kind
  // names.
  requests_.push_back(kind.value_or("*"));
}

std::vector<std::string> RecordingReloadSink::requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so callers can inspect it while other threads keep
  // recording.
  return requests_;
}

void RecordingReloadSink::clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

std::shared_ptr<ReloadSink> makeDefaultReloadSink() { return std::make_shared<SocketReloadSink>(); }

CurrentConfigurations readCurrentConfigurations() {
  const auto path = installedWidgetsPath();
  if (!path) {
    return WidgetCenterError{"Der Ordner für Einstellungen ist unbekannt: weder XDG_CONFIG_HOME noch HOME ist gesetzt.",
                             WidgetCenterError::Kind::unknownFolder};
  }
  // A registry file that does not exist yet loads as an empty list, not as an error.
  auto loaded = loadInstalledWidgets(*path);
  if (!loaded) return loaded.error();
  std::vector<WidgetInfo> widgets;
  widgets.reserve(loaded.value().size());
  // Only kind and family are reported; id and configuration are dropped, and the kind string is
  // moved out of the loaded entry.
  for (auto& w : loaded.value()) widgets.push_back({std::move(w.kind), w.family});
  return widgets;
}

WidgetCenter& WidgetCenter::shared() {
  // A function-local static is built on first use with thread-safe initialisation, giving one
  // centre for the whole process.
  static WidgetCenter center;
  return center;
}

void WidgetCenter::reloadTimelines(const std::string& kind) { sink()->reload(kind); }

void WidgetCenter::reloadAllTimelines() { sink()->reload(std::nullopt); }

void WidgetCenter::getCurrentConfigurations(std::function<void(CurrentConfigurations)> completion) {
  try {
    // The lambda holds its own copy of completion, so the caller's function object need not
    // outlive this call.
    std::thread([completion] { completion(readCurrentConfigurations()); }).detach();
  } catch (const std::system_error&) {  // no thread to be had: answer here instead
    completion(WidgetCenterError{"Die Abfrage der installierten Widgets konnte nicht starten.",
                                 WidgetCenterError::Kind::notStarted});
  }
}

void WidgetCenter::setSink(std::shared_ptr<ReloadSink> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

std::shared_ptr<ReloadSink> WidgetCenter::exchangeSink(std::shared_ptr<ReloadSink> sink) {
  std::lock_guard lock(mutex_);
  // Reading the old sink and installing the new one happen under one lock, so ScopedReloadSink
  // gets back exactly the sink it replaced.
  return std::exchange(sink_, std::move(sink));
}

std::shared_ptr<ReloadSink> WidgetCenter::sink() const {
  std::lock_guard lock(mutex_);
  // With no sink set, a fresh default sink is made on each call rather than stored, so sink_ stays
  // null and setSink(nullptr) keeps meaning default delivery.
  if (!sink_) return makeDefaultReloadSink();
  return sink_;
}

}  // namespace widgetkit
