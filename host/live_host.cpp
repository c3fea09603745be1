/*
 * Keeps each widget from the installed-widget registry shown on a HostOutput, in a map from id to
 * Placed. `syncRegistry` rebuilds that map when requests arrive. `step` then runs `refresh` on
 * every widget inside one ReadRound. `refresh` decides whether to `fetch` a timeline and whether
 * to `show` another entry. `serve` sleeps until `nextWakeOrMemoryReturn` or a request, then steps,
 * and `run` repeats `serve` until the listener shuts down. The `fetches_` counter tells
 * MemoryReturn whether a round produced new timelines or the host sat idle.
 */
#include "host/live_host.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/appintents/intent_registry.hpp"
#include "platform/foundation/read_round.hpp"
#include "host/configuration.hpp"
#include "host/entry.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {

using foundation::Date;

// Only ASCII letters, digits, '.', '_' and '-' pass. "../w2" fails on its '/', while "w1.b"
// passes.
bool isSafePictureName(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

LiveHost::LiveHost(const widgetkit::WidgetBundle& bundle, LiveHostOptions options, HostOutput& output, std::ostream& log,
                   std::ostream& err)
    : bundle_(bundle), options_(std::move(options)), output_(output), log_(log), err_(err) {}

// On a read failure, `placed_` stays exactly as it was, and the error is printed only when its
// text differs from the previous one. The output is told every id read, including ones skipped
// below.
void LiveHost::syncRegistry() {
  auto loaded = widgetkit::loadInstalledWidgets(options_.registry);
  if (!loaded) {
    // A damaged list keeps what is shown; say so once, not at every request.
    const auto& problem = loaded.error().localizedDescription;
    if (lastRegistryError_ != problem) err_ << foundation::terminalSafe(problem) << '\n' << std::flush;
    lastRegistryError_ = problem;
    return;
  }
  lastRegistryError_.reset();
  std::vector<std::string> ids;
  for (const auto& installed : loaded.value()) ids.push_back(installed.id);
  output_.registryRead(ids);

  std::set<std::string> present;
  for (auto& installed : loaded.value()) {
    if (!isSafePictureName(installed.id)) {
      err_ << fmt::format("Widget mit unbrauchbarer Kennung „{}“ übergangen\n", foundation::terminalSafe(installed.id))
           << std::flush;
      continue;
    }
    present.insert(installed.id);
    auto existing = placed_.find(installed.id);
    // An unchanged registry record keeps its timeline and shown entry. Any change builds a fresh
    // Placed whose `needsTimeline` is true, so the next refresh fetches.
    if (existing != placed_.end() && existing->second.installed == installed) continue;

    Placed placed;
    placed.installed = installed;
    placed.widget = bundle_.widget(installed.kind);
    if (!placed.widget) {
      err_ << fmt::format("Widget {}: unbekannte Art {}\n", installed.id, foundation::terminalSafe(installed.kind))
           << std::flush;
      // The id is already in `present`, so a Placed kept under it from an earlier read is not
      // withdrawn.
      continue;
    }
    if (!placed.widget->supports(installed.family)) {
      err_ << fmt::format("Widget {}: {} gibt es nicht in der Größe {}\n", installed.id, installed.kind,
                          widgetkit::shortFamilyName(installed.family))
           << std::flush;
      continue;
    }
    auto configuration = makeConfiguration(*placed.widget, settingsFromRegistry(installed.configuration),
                                           appintents::IntentRegistry::shared());
    if (!configuration) {
      err_ << fmt::format("Widget {}: {}\n", installed.id, foundation::terminalSafe(configuration.error().message))
           << std::flush;
      continue;
    }
    placed.configuration = std::move(configuration).value();
    placed_[installed.id] = std::move(placed);
  }
  // Ids absent from this read are withdrawn from the output and erased. `erase` returns the next
  // iterator, so the loop advances only on kept entries.
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    output_.withdraw(it->second.installed);
    log_ << fmt::format("{} ({}) entfernt\n", it->second.installed.kind, it->first) << std::flush;
    it = placed_.erase(it);
  }
}

// Builds a one-entry timeline with a never-reload policy, so a preview host fetches again only on
// requests.
HostResult<widgetkit::AnyTimeline> LiveHost::previewTimeline(const Placed& placed) const {
  auto entry = chooseEntry(*placed.widget, placed.configuration, placed.installed.family, EntrySource::preview,
                           std::nullopt, Date::now());
  if (!entry) return entry.error();
  return widgetkit::AnyTimeline({std::move(entry).value()}, widgetkit::TimelineReloadPolicy::never());
}

// `lastFetch` and `needsTimeline` are updated even when the provider fails, so the retry spacing
// in `refresh` holds after a failure too.
void LiveHost::fetch(Placed& placed, Date now) {
  ++fetches_;
  placed.needsTimeline = false;
  placed.lastFetch = now;
  auto timeline = options_.preview ? previewTimeline(placed) : fetchTimeline(*placed.widget, placed.configuration,
                                                                               placed.installed.family);
  if (!timeline || timeline.value().entries().empty()) {
    if (!timeline) err_ << foundation::terminalSafe(timeline.error().message) << '\n' << std::flush;
    // Keep the last picture and ask again later.
    placed.reloadAt = now.addingSeconds(static_cast<double>(kRetryInterval.count()));
    return;
  }
  placed.timeline = std::move(timeline).value();
  placed.reloadAt = placed.timeline->reloadDate();
  placed.shownIndex.reset();  // a new timeline is always shown
  placed.reloaded = true;
}

void LiveHost::show(Placed& placed, std::size_t index) {
  // If the output refuses the entry, `shownIndex` and `reloaded` stay as they were, so the next
  // refresh offers the same entry again.
  if (!output_.show(placed.installed, *placed.widget, placed.timeline->entries()[index], placed.reloaded)) return;
  placed.shownIndex = index;
  placed.reloaded = false;
}

void LiveHost::refresh(Placed& placed, Date now) {
  // Due reloads are spaced by `lastFetch`. With reloadAt 300 and a fetch at 400 that again yields
  // reloadAt 300, a step at 400 does not fetch; the next fetch comes at 460.
  if (placed.reloadAt && *placed.reloadAt <= now) {
    // A policy date that is already past would ask again and again; space the asks out.
    const bool spacedOut =
        !placed.lastFetch || now.timeIntervalSince(*placed.lastFetch) >= static_cast<double>(kRetryInterval.count());
    if (spacedOut) placed.needsTimeline = true;
  }
  if (placed.needsTimeline) fetch(placed, now);
  if (!placed.timeline) return;
  const auto* entry = placed.timeline->entry(now);
  // `entry(now)` points into `entries()`, so the pointer difference is its index. With entries at
  // 0, 100 and 200, a time of 100 gives index 1.
  const auto index = static_cast<std::size_t>(entry - placed.timeline->entries().data());
  // An absent `shownIndex` never equals an index, so the first entry and the first entry of each
  // new timeline are always shown.
  if (placed.shownIndex != index) show(placed, index);
}

void LiveHost::step(const widgetkit::ReloadBatch& requests) {
  // The registry is re-read only on requests. A plain `step()` uses the widgets already placed.
  if (!requests.empty()) {
    syncRegistry();
    for (auto& [id, placed] : placed_) {
      if (requests.covers(placed.installed.kind)) placed.needsTimeline = true;
    }
  }
  const Date now = Date::now();
  // Compared after the round to tell a round that fetched from an idle one.
  const std::size_t fetchesBefore = fetches_;
  {
    // The widgets of one round show one version of the shared files, looked at once.
    const foundation::ReadRound round;
    for (auto& [id, placed] : placed_) refresh(placed, now);
  }
  // A round over a large snapshot leaves much freed memory behind (the decode's
  // temporaries, the timelines replaced): the next round reuses it, and an idle host
  // gives it back.
  if (fetches_ != fetchesBefore) {
    memory_.roundRan(MemoryReturn::Clock::now());
  } else {
    memory_.giveBackIfDue(MemoryReturn::Clock::now());
  }
}

void LiveHost::entriesReleased() {
  // Gives back memory only when the previous round found the snapshot had shrunk a long way.
  if (memory_.lastRoundShrank()) memory_.giveBack();
}

void LiveHost::showAgain(const std::string& id) {
  // Clearing `shownIndex` makes the next refresh show the same entry again.
  if (auto found = placed_.find(id); found != placed_.end()) found->second.shownIndex.reset();
}

std::optional<Date> LiveHost::nextWake() const {
  const Date now = Date::now();
  std::optional<Date> wake;
  const auto consider = [&](std::optional<Date> date) {
    // Keeps the earliest of the offered dates and ignores absent ones.
    if (date && (!wake || *date < *wake)) wake = date;
  };
  for (const auto& [id, placed] : placed_) {
    if (placed.timeline) consider(placed.timeline->nextEntryDate(now));
    if (placed.reloadAt) {
      // A reload date is never earlier than `kRetryInterval` after the last fetch. For example,
      // reloadAt 300 with lastFetch 400 wakes at 460. Without a last fetch, the reload is due now.
      const Date earliest =
          placed.lastFetch ? placed.lastFetch->addingSeconds(static_cast<double>(kRetryInterval.count())) : now;
      consider(std::max(*placed.reloadAt, earliest));
    }
  }
  return wake;
}

std::optional<Date> LiveHost::nextWakeOrMemoryReturn() const {
  const auto wake = nextWake();
  const auto due = memory_.dueAt();
  if (!due) return wake;
  // On the widgets' clock, which may stand still: the wait until then is what counts.
  const auto idleLeft = std::chrono::duration<double>(*due - MemoryReturn::Clock::now()).count();
  const Date memory = Date::now().addingSeconds(std::max(0.0, idleLeft));
  return wake ? std::min(*wake, memory) : memory;
}

void LiveHost::serve(widgetkit::ReloadListener& listener) {
  auto wait = std::chrono::milliseconds(kLongestWait);
  if (auto wake = nextWakeOrMemoryReturn()) {
    const double seconds = std::max(0.0, wake->timeIntervalSince(Date::now()));
    // Truncating to milliseconds could wake just before the date, and the `+ 1` makes sure the
    // wake lands at or after it. For example, 0.0004 seconds becomes 1 ms.
    wait = std::min(wait, std::chrono::milliseconds(static_cast<long long>(seconds * 1000) + 1));
  }
  auto requests = listener.receiveBatch(wait);
  // A shutdown during the wait skips the round, even if requests came in with it.
  if (listener.isShutDown()) return;
  step(requests);
}

void LiveHost::run(widgetkit::ReloadListener& listener) {
  // `step()` without requests never reads the registry, so the first read happens here, before the
  // count is logged.
  syncRegistry();
  log_ << fmt::format("Host läuft: {} Widgets, {}\n", placed_.size(), foundation::terminalSafe(output_.description()))
       << std::flush;
  step();
  while (!listener.isShutDown()) serve(listener);
  log_ << "Host beendet\n" << std::flush;
}

}  // namespace host
