// The Learn widget's timeline provider: the entry for now, one entry just after each
// moment a waiting card falls due (so the widget turns to it without a reload), and one
// just after midnight, when the day's counts start again.
//
//   LearnProvider provider;
//   auto timeline = provider.timeline(config, widgetkit::TimelineProviderContext::make(family));
#pragma once

#include <cstddef>

#include "intents/learn_config_intent.hpp"
#include "platform/widgetkit/timeline.hpp"
#include "platform/widgetkit/timeline_provider_context.hpp"
#include "widgets/learn/learn_entry.hpp"

namespace velloquin::learn {

struct LearnProvider {
  using Entry = LearnEntry;
  using Intent = LearnConfigIntent;

  static constexpr std::size_t kMaxDueEntries = 12;
  static constexpr double kReloadSeconds = 1800;

  /// The sample cards for all decks; reads no file.
  Entry placeholder(const widgetkit::TimelineProviderContext& context) const;
  Entry snapshot(const Intent& config, const widgetkit::TimelineProviderContext& context) const;
  widgetkit::Timeline<Entry> timeline(const Intent& config,
                                      const widgetkit::TimelineProviderContext& context) const;
};

}  // namespace velloquin::learn
