#include "widgets/continue/continue_entry.hpp"

#include <algorithm>

namespace velloquin::continue_ {

ContinueEntry ContinueEntry::make(const WidgetData& data) {
  ContinueEntry entry;
  entry.date = foundation::Date::now();
  entry.diagnosis = data.diagnosis;
  if (!data.snapshot) return entry;
  entry.connected = true;

  // Papers, then notes, in snapshot order; only the newest few become items, so only
  // their notes' blocks are read for a heading.
  struct Candidate {
    const PaperItem* paper = nullptr;
    const NoteItem* note = nullptr;
    std::optional<foundation::Date> updated;
    std::size_t position = 0;
  };
  const Snapshot& snapshot = *data.snapshot;
  std::vector<Candidate> candidates;
  const auto updated = [](const Opt<double>& ms) {
    return ms ? std::optional(foundation::Date::fromMilliseconds(*ms)) : std::nullopt;
  };
  if (snapshot.papers) {
    for (const PaperItem& paper : *snapshot.papers) {
      candidates.push_back({&paper, nullptr, updated(paper.updatedAt), candidates.size()});
    }
  }
  if (snapshot.notes) {
    // Daily notes belong to the day, not to work in progress.
    for (const NoteItem& note : *snapshot.notes) {
      if (!note.daily) candidates.push_back({nullptr, &note, updated(note.updatedAt), candidates.size()});
    }
  }
  // Undated items sort last; equal dates keep papers before notes and snapshot order.
  const auto newer = [](const Candidate& a, const Candidate& b) {
    if (a.updated && b.updated && *a.updated != *b.updated) return *a.updated > *b.updated;
    if (a.updated.has_value() != b.updated.has_value()) return a.updated.has_value();
    return a.position < b.position;
  };
  const auto shown = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(kMaxItems, candidates.size()));
  std::partial_sort(candidates.begin(), shown, candidates.end(), newer);
  std::vector<WorkItem> items;
  for (auto it = candidates.begin(); it != shown; ++it) {
    items.push_back(it->paper ? WorkItem::from(*it->paper) : WorkItem::from(*it->note));
  }
  entry.items = std::move(items);
  return entry;
}

}  // namespace velloquin::continue_
