#include "widgets/continue/continue_entry.hpp"

#include <algorithm>

namespace velloquin::continue_ {

ContinueEntry ContinueEntry::make(const WidgetData& data) {
  ContinueEntry entry;
  entry.date = foundation::Date::now();
  if (!data.snapshot) return entry;
  entry.connected = true;

  const Snapshot& snapshot = *data.snapshot;
  std::vector<WorkItem> items;
  if (snapshot.papers) {
    for (const PaperItem& paper : *snapshot.papers) items.push_back(WorkItem::from(paper));
  }
  if (snapshot.notes) {
    // Daily notes belong to the day, not to work in progress.
    for (const NoteItem& note : *snapshot.notes) {
      if (!note.daily) items.push_back(WorkItem::from(note));
    }
  }
  // Undated items sort last; equal dates keep papers before notes and snapshot order.
  std::stable_sort(items.begin(), items.end(), [](const WorkItem& a, const WorkItem& b) {
    if (!a.updated) return false;
    if (!b.updated) return true;
    return *a.updated > *b.updated;
  });
  if (items.size() > kMaxItems) items.resize(kMaxItems);
  entry.items = std::move(items);
  return entry;
}

}  // namespace velloquin::continue_
