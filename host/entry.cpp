/*
 * Turns a widget's providers into the one entry a command draws. Exceptions from the widget become
 * failure errors through failureInFlight, and a missing result becomes a failure. An entry index
 * that does not fit becomes a badRequest error, and the index is checked against the source before
 * any provider is asked.
 */
#include "host/entry.hpp"

#include <fmt/format.h>

#include "host/failure.hpp"

namespace host {

HostResult<widgetkit::AnyTimeline> fetchTimeline(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                      widgetkit::WidgetFamily family) {
  // Built before the try so the catch can use it too.
  const std::string failed = fmt::format("{} hat keine Zeitleiste geliefert", widget.kind());
  try {
    auto timeline = widget.timeline(configuration, widgetkit::TimelineProviderContext::make(family));
    if (!timeline) return HostError::failure(failed);
    return std::move(*timeline);
  } catch (...) {
    return failureInFlight(failed);
  }
}

HostResult<widgetkit::AnyTimelineEntry> chooseEntry(const widgetkit::Widget& widget, const widgetkit::WidgetConfiguration& configuration,
                                         widgetkit::WidgetFamily family, EntrySource source,
                                         std::optional<std::size_t> index, foundation::Date now) {
  // Checked before any provider runs; a plain HostError has the badRequest kind.
  if (index && source != EntrySource::timeline) {
    return HostError{"--entry gilt nur für die Zeitleiste, nicht mit --preview oder --placeholder"};
  }
  try {
    switch (source) {
      case EntrySource::placeholder: return widget.placeholder(widgetkit::TimelineProviderContext::make(family));
      case EntrySource::preview: {
        auto entry = widget.snapshot(configuration, widgetkit::TimelineProviderContext::make(family, /*isPreview=*/true));
        if (!entry) return HostError::failure(fmt::format("{} hat keine Vorschau geliefert", widget.kind()));
        return std::move(*entry);
      }
      // Leaves the try, since fetchTimeline catches its own exceptions.
      case EntrySource::timeline: break;
    }
  } catch (...) {
    return failureInFlight(fmt::format("{} hat keinen Eintrag geliefert", widget.kind()));
  }
  auto timeline = fetchTimeline(widget, configuration, family);
  if (!timeline) return timeline.error();
  const auto& entries = timeline.value().entries();
  // Returning here also keeps entries.size() - 1 below from wrapping.
  if (entries.empty()) return HostError::failure(fmt::format("Die Zeitleiste von {} ist leer", widget.kind()));
  if (index) {
    // E.g. three entries and --entry 5 give "hat nur 3 Einträge (0 bis 2)", a badRequest.
    if (*index >= entries.size()) {
      return HostError{fmt::format("Die Zeitleiste von {} hat nur {} Einträge (0 bis {})", widget.kind(),
                                   entries.size(), entries.size() - 1)};
    }
    return entries[*index];
  }
  return *timeline.value().entry(now);
}

}  // namespace host
