// The Continue widget's timeline provider: one entry per timeline, asked again after an
// hour (in-place actions do not touch papers or notes, so nothing reloads it sooner).
//
//   ContinueProvider provider;
//   provider.getTimeline(context, [](widgetkit::Timeline<ContinueEntry> t) { … });
#pragma once

#include "platform/widgetkit/timeline_provider.hpp"
#include "widgets/continue/continue_entry.hpp"

namespace velloquin::continue_ {

struct ContinueProvider {
  using Entry = ContinueEntry;

  static constexpr double kReloadSeconds = 3600;

  /// The sample papers and notes; reads no file.
  Entry placeholder(const widgetkit::TimelineProviderContext& context) const;
  void getSnapshot(const widgetkit::TimelineProviderContext& context,
                   widgetkit::EntryCompletion<Entry> completion) const;
  void getTimeline(const widgetkit::TimelineProviderContext& context,
                   widgetkit::TimelineCompletion<Entry> completion) const;
};

}  // namespace velloquin::continue_
