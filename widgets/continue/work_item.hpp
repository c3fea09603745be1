// One paper or note the user can pick up again, with what the Continue widget shows of it:
// title, context line, where they stopped and, for a paper, how far it has come.
//
//   WorkItem item = WorkItem::from(paper);
//   if (item.fraction) bar.value = *item.fraction;  // 0.625 for 12,5 of 20 pages
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::continue_ {

struct WorkItem {
  std::string id;
  bool isPaper = false;
  /// Never empty: untitled records get a German stand-in.
  std::string title;
  /// A paper's project, a note's folder.
  std::optional<std::string> context;
  /// The record's emoji, unchanged.
  std::optional<std::string> icon;
  std::optional<foundation::Date> updated;
  /// The last titled section of a paper, the last heading of a note.
  std::optional<std::string> lastHeading;
  /// Progress towards the paper's target, at most 1 (no lower bound).
  std::optional<double> fraction;
  /// Amount, target and unit in words ("12,5 / 20 Seiten").
  std::optional<std::string> progressText;

  static WorkItem from(const PaperItem& paper);
  static WorkItem from(const NoteItem& note);
  /// `from(note)` without the last heading, which reads the note's blocks: for the many
  /// notes a few are chosen from.
  static WorkItem briefly(const NoteItem& note);
  /// The text of the note's last heading that has one.
  static std::optional<std::string> lastHeadingOf(const NoteItem& note);

  friend bool operator==(const WorkItem&, const WorkItem&) = default;
};

}  // namespace velloquin::continue_

template <>
struct std::hash<velloquin::continue_::WorkItem> {
  std::size_t operator()(const velloquin::continue_::WorkItem& item) const noexcept;
};
