#include "widgets/todo/todo_provider.hpp"

#include <algorithm>

#include "data/date_kit.hpp"
#include "data/samples.hpp"

namespace velloquin::todo {
namespace {

constexpr double kReloadAfterSeconds = 45 * 60;

}  // namespace

TodoEntry TodoProvider::placeholder(const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  return TodoEntry::make(WidgetData{Samples::snapshot(now), LocalState{}, true},
                         TodoConfigIntent(), now);
}

TodoEntry TodoProvider::snapshot(const TodoConfigIntent& config,
                                 const widgetkit::TimelineProviderContext& context) const {
  // A preview context may fall back to sample data; otherwise only stored data is read, so without
  // a stored snapshot the entry comes out not connected.
  const WidgetData data = WidgetData::load(context.isPreview);
  return TodoEntry::make(data, config, foundation::Date::now());
}

widgetkit::Timeline<TodoEntry> TodoProvider::timeline(
    const TodoConfigIntent& config, const widgetkit::TimelineProviderContext&) const {
  const foundation::Date now = foundation::Date::now();
  // Tasks are selected once, and both entries are made from that selection; each entry judges due
  // dates against its own time.
  const TodoEntry::Selection selection = TodoEntry::select(WidgetData::load(false), config);
  const foundation::Date midnight = DateKit::nextMidnight(now);

  widgetkit::Timeline<TodoEntry> timeline;
  timeline.entries.push_back(TodoEntry::make(selection, now));
  timeline.entries.push_back(TodoEntry::make(selection, midnight.addingSeconds(1)));
  // At 23:30 the bound one minute after midnight (00:01) beats 00:15; at 10:00 the 45-minute bound
  // (10:45) comes first.
  timeline.policy = widgetkit::TimelineReloadPolicy::after(
      std::min(now.addingSeconds(kReloadAfterSeconds), midnight.addingSeconds(60)));
  return timeline;
}

}  // namespace velloquin::todo
