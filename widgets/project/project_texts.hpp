// The words the Projects widget shows beside a project: its next session or deadline,
// a session's title, and a caption for its progress. Pure: no files, no clock.
//
//   if (auto d = deadlineText(project, now)) row.caption = d->text;  // "Abgabe in 3 Tagen"
//   header.title = sessionTitle(*project.session);                   // "Sitzung 3: Lektüre"
//   if (auto c = progressCaption(project)) bar.caption = *c;         // "1.250 von 8.000 Wörtern"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::project {

struct DeadlineText {
  std::string text;
  /// Whole days from today to the worded day (0 today, 1 tomorrow).
  std::int64_t days = 0;
  friend bool operator==(const DeadlineText&, const DeadlineText&) = default;
};

/// The project's next session when it comes no later than its deadline, else the
/// deadline itself; absent when neither lies today or later.
std::optional<DeadlineText> deadlineText(const ProjectItem& project, foundation::Date now);

/// "Sitzung", then the number and the topic where the session has them.
std::string sessionTitle(const SessionBrief& session);

/// Written amount against the target ("… von … Wörtern"), else ticked-off tasks
/// ("3 von 5 ToDos erledigt"); absent when there is nothing to count.
std::optional<std::string> progressCaption(const ProjectItem& project);

}  // namespace velloquin::project
