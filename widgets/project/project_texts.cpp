/*
 * Turns a project's snapshot fields into the German phrases the widget shows: a session or
 * deadline line with its day count, a session title, and a progress caption. deadlineText chooses
 * between the next session and the deadline by DateKit day counts; the helpers in the anonymous
 * namespace only assemble strings.
 */
#include "widgets/project/project_texts.hpp"

#include <algorithm>

#include "data/date_kit.hpp"

namespace velloquin::project {
namespace {

// A session without a deadline still counts when it lies up to this many days ahead.
constexpr std::int64_t kDaysWithoutDeadline = 999;

// Called only with 0 or more days; beyond tomorrow it names the weekday, and an unreadable session
// date gives an empty word.
std::string sessionDayWord(const SessionBrief& session, std::int64_t days) {
  if (days == 0) return "heute";
  if (days == 1) return "morgen";
  const auto start = DateKit::day(session.date);
  return start ? DateKit::format(*start, "EEEE") : std::string();
}

std::string sessionText(const SessionBrief& session, std::int64_t days) {
  std::string text = "Sitzung ";
  // An empty number still adds its trailing blank, giving "Sitzung  morgen"; an empty time
  // likewise keeps its " · ".
  if (session.no) text += *session.no + " ";
  text += sessionDayWord(session, days);
  if (session.time) text += " · " + *session.time;
  return text;
}

// Matches exactly: "Words", an absent unit or any other value all give "Seiten".
std::string unitWord(const Opt<Text>& unit) {
  if (unit == "words") return "Wörtern";
  if (unit == "chars") return "Zeichen";
  return "Seiten";
}

// Counts come straight from the snapshot, so done + open may leave the 64-bit range;
// the sum is taken in 128 bits, where two 64-bit counts always fit, and written exactly.
__extension__ typedef __int128 WideCount;

// Collects digits lowest first, then reverses them. For a negative value % yields negative
// remainders, so each digit is negated instead of the whole value: -123 gives 3, 2, 1, then '-',
// reversed to "-123".
std::string decimal(WideCount value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    const int digit = static_cast<int>(value % 10);
    digits.push_back(static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  }
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

// A session wins only when its day is readable, today or later, and no later than the deadline; a
// tie goes to the session. Otherwise the deadline is worded if readable and not past, so a passed
// deadline with an upcoming session yields nothing.
std::optional<DeadlineText> deadlineText(const ProjectItem& project, foundation::Date now) {
  if (project.session) {
    const auto sessionDays = DateKit::daysFromToday(project.session->date, now);
    if (sessionDays && *sessionDays >= 0) {
      const auto dueDays = DateKit::daysFromToday(project.due, now);
      const std::int64_t deadline = dueDays ? *dueDays : kDaysWithoutDeadline;
      if (*sessionDays <= deadline) {
        return DeadlineText{sessionText(*project.session, *sessionDays), *sessionDays};
      }
    }
  }
  const auto dueDays = DateKit::daysFromToday(project.due, now);
  if (!dueDays || *dueDays < 0) return std::nullopt;
  return DeadlineText{"Abgabe " + DateKit::countdown(*dueDays), *dueDays};
}

std::string sessionTitle(const SessionBrief& session) {
  std::string title = "Sitzung";
  // Unlike sessionText, an empty number or topic is left out.
  if (session.no && !session.no->empty()) title += " " + *session.no;
  if (session.topic && !session.topic->empty()) title += ": " + *session.topic;
  return title;
}

std::optional<std::string> progressCaption(const ProjectItem& project) {
  if (project.progress && project.progress->val && project.progress->target) {
    const ProgressInfo& progress = *project.progress;
    return DateKit::number(*progress.val, 0) + " von " + DateKit::number(*progress.target, 0) +
           " " + unitWord(progress.unit);
  }
  const WideCount done = project.done.value_or(0);
  const WideCount all = done + WideCount{project.open.value_or(0)};
  // Zero and negative sums give no caption, e.g. done at the int64 minimum with open -1.
  if (all < 1) return std::nullopt;
  return decimal(done) + " von " + decimal(all) + " ToDos erledigt";
}

}  // namespace velloquin::project
