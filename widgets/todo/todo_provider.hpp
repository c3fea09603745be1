// The ToDos widget's timeline provider: an entry now and one a second after midnight,
// when "today", the overdue count and the done-today list turn over. A new timeline is
// asked for after 45 minutes, or a minute after midnight when that comes first.
//
//   auto timeline = TodoProvider{}.timeline(TodoConfigIntent(), context);
#pragma once

#include "intents/todo_config_intent.hpp"
#include "platform/widgetkit/timeline_provider.hpp"
#include "widgets/todo/todo_entry.hpp"

namespace velloquin::todo {

struct TodoProvider {
  using Entry = TodoEntry;
  using Intent = TodoConfigIntent;

  /// From the sample snapshot and the default configuration; reads no file.
  TodoEntry placeholder(const widgetkit::TimelineProviderContext& context) const;
  TodoEntry snapshot(const TodoConfigIntent& config,
                     const widgetkit::TimelineProviderContext& context) const;
  widgetkit::Timeline<TodoEntry> timeline(const TodoConfigIntent& config,
                                          const widgetkit::TimelineProviderContext& context) const;
};

static_assert(widgetkit::AppIntentTimelineProvider<TodoProvider>);

}  // namespace velloquin::todo
