// The two shapes of timeline provider a widget can have.
//
// A static provider (no configuration) answers through completion functions, each
// called exactly once:
//
//   struct ClockProvider {
//     using Entry = ClockEntry;
//     Entry placeholder(const widgetkit::TimelineProviderContext&) const;
//     void getSnapshot(const widgetkit::TimelineProviderContext&, widgetkit::EntryCompletion<Entry>) const;
//     void getTimeline(const widgetkit::TimelineProviderContext&, widgetkit::TimelineCompletion<Entry>) const;
//   };
//
// A configurable provider receives the widget's configuration intent and returns its
// results (the host calls it off the main thread):
//
//   struct BoardProvider {
//     using Entry = BoardEntry;
//     using Intent = BoardConfigIntent;   // default-constructed = the default configuration
//     Entry placeholder(const widgetkit::TimelineProviderContext&) const;
//     Entry snapshot(const Intent&, const widgetkit::TimelineProviderContext&) const;
//     widgetkit::Timeline<Entry> timeline(const Intent&, const widgetkit::TimelineProviderContext&) const;
//   };
#pragma once

#include <concepts>
#include <functional>

#include "platform/widgetkit/timeline.hpp"
#include "platform/widgetkit/timeline_entry.hpp"
#include "platform/widgetkit/timeline_provider_context.hpp"

namespace widgetkit {

template <class Entry>
using EntryCompletion = std::function<void(Entry)>;
template <class Entry>
using TimelineCompletion = std::function<void(Timeline<Entry>)>;

template <class Provider>
concept TimelineProvider =
    TimelineEntry<typename Provider::Entry> &&
    requires(const Provider& provider, const TimelineProviderContext& context,
             EntryCompletion<typename Provider::Entry> entryDone,
             TimelineCompletion<typename Provider::Entry> timelineDone) {
      { provider.placeholder(context) } -> std::convertible_to<typename Provider::Entry>;
      provider.getSnapshot(context, entryDone);
      provider.getTimeline(context, timelineDone);
    };

template <class Provider>
concept AppIntentTimelineProvider =
    TimelineEntry<typename Provider::Entry> && std::default_initializable<typename Provider::Intent> &&
    std::copy_constructible<typename Provider::Intent> &&
    requires(const Provider& provider, const TimelineProviderContext& context,
             const typename Provider::Intent& configuration) {
      { provider.placeholder(context) } -> std::convertible_to<typename Provider::Entry>;
      { provider.snapshot(configuration, context) } -> std::convertible_to<typename Provider::Entry>;
      { provider.timeline(configuration, context) } -> std::convertible_to<Timeline<typename Provider::Entry>>;
    };

}  // namespace widgetkit
