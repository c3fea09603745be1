// Arbitrary bytes as "snapshot.json": decoded as the store decodes them and, when they
// decode, every widget's entry built from them (lists, day spans and counts all come
// from outside).
#include "data/snapshot_decoding.hpp"
#include "data/widget_data.hpp"
#include "fuzz/fuzz_target.hpp"
#include "widgets/calendar/calendar_entry.hpp"
#include "widgets/continue/continue_entry.hpp"
#include "widgets/learn/learn_entry.hpp"
#include "widgets/project/project_entry.hpp"
#include "widgets/today/today_entry.hpp"
#include "widgets/todo/todo_entry.hpp"

VELLOQUIN_FUZZ_TARGET(snapshot_decoding) {
  using namespace velloquin;
  std::optional<Snapshot> snapshot = decodeSnapshot(bytes);
  if (!snapshot) return;
  // Blocks kept as text are read again only when asked: every note's, here.
  if (snapshot->notes) {
    for (const NoteItem& note : *snapshot->notes) {
      if (note.blocks) (void)note.blocks->read();
    }
  }
  const WidgetData data{std::move(snapshot), LocalState{}, false};
  const foundation::Date now{1772442900};  // 2026-03-02 10:15 in Berlin
  today::TodayEntry::make(data, now);
  todo::TodoEntry::make(data, TodoConfigIntent(), now);
  continue_::ContinueEntry::make(data);
  calendar::CalendarEntry::make(data, CalendarConfigIntent(), now);
  learn::LearnEntry::make(data, LearnConfigIntent(), now);
  for (const auto family : {widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium,
                            widgetkit::WidgetFamily::systemLarge}) {
    project::ProjectEntry::make(data, ProjectConfigIntent(), family, now);
  }
}
