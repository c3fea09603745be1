/*
 * Builds the Continue widget's entries for the host in three ways. The placeholder uses sample
 * data stamped with the current time. The snapshot uses stored data, and previews may fall back to
 * samples. The timeline is one stored-data entry that asks to be reloaded kReloadSeconds after its
 * own date.
 */
#include "widgets/continue/continue_provider.hpp"

#include "data/samples.hpp"
#include "platform/widgetkit/timeline_provider.hpp"

namespace velloquin::continue_ {

// The host drives the provider through this interface.
static_assert(widgetkit::TimelineProvider<ContinueProvider>);

ContinueEntry ContinueProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
  WidgetData data;
  data.snapshot = Samples::snapshot(foundation::Date::now());
  data.isSample = true;
  return ContinueEntry::make(data);
}

void ContinueProvider::getSnapshot(const widgetkit::TimelineProviderContext& context,
                                   widgetkit::EntryCompletion<ContinueEntry> completion) const {
  completion(ContinueEntry::make(WidgetData::load(context.isPreview)));
}

void ContinueProvider::getTimeline(const widgetkit::TimelineProviderContext&,
                                   widgetkit::TimelineCompletion<ContinueEntry> completion) const {
  // Loads with the preview flag off whatever the context says, so a timeline never shows the
  // sample.
  ContinueEntry entry = ContinueEntry::make(WidgetData::load(false));
  const foundation::Date reload = entry.date.addingSeconds(kReloadSeconds);
  completion({{std::move(entry)}, widgetkit::TimelineReloadPolicy::after(reload)});
}

}  // namespace velloquin::continue_
