#include "widgets/continue/continue_entry.hpp"

#include <algorithm>

namespace velloquin::continue_ {

ContinueEntry ContinueEntry::make(const WidgetData& data) {
  ContinueEntry entry;
  entry.date = foundation::Date::now();
  if (!data.snapshot) return entry;
  entry.connected = true;

  const Snapshot& snapshot = *data.snapshot;
  // A note's heading is read from its blocks only once it is among those shown.
  struct Candidate {
    WorkItem item;
    const NoteItem* note = nullptr;
  };
  std::vector<Candidate> candidates;
  if (snapshot.papers) {
    for (const PaperItem& paper : *snapshot.papers) candidates.push_back({WorkItem::from(paper)});
  }
  if (snapshot.notes) {
    // Daily notes belong to the day, not to work in progress.
    for (const NoteItem& note : *snapshot.notes) {
      if (!note.daily) candidates.push_back({WorkItem::briefly(note), &note});
    }
  }
  // Undated items sort last; equal dates keep papers before notes and snapshot order.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (!a.item.updated) return false;
    if (!b.item.updated) return true;
    return *a.item.updated > *b.item.updated;
  });
  if (candidates.size() > kMaxItems) candidates.resize(kMaxItems);
  for (auto& candidate : candidates) {
    if (candidate.note) candidate.item.lastHeading = WorkItem::lastHeadingOf(*candidate.note);
    entry.items.push_back(std::move(candidate.item));
  }
  return entry;
}

}  // namespace velloquin::continue_
