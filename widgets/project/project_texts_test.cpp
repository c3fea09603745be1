/*
 * Checks the three text functions against tables of cases, with the clock fixed by the two Date
 * constants and the tests' time zone. Each row carries its name, and SCOPED_TRACE attaches it to
 * any failure inside the loop.
 */
#include "widgets/project/project_texts.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velloquin::project {
namespace {

using foundation::Date;

// Wednesday 2025-03-12, 10:00 in Europe/Berlin (the tests run with TZ=Europe/Berlin).
const Date kWednesday{1741770000};
// The same Wednesday at 23:30, half an hour before the day turns.
const Date kWednesdayLate{1741818600};

// Builds a session with only date, number and time set; the other fields keep SessionBrief's
// defaults.
SessionBrief session(Text date, Opt<Text> no = std::nullopt, Opt<Text> time = std::nullopt) {
  SessionBrief s;
  s.date = std::move(date);
  s.no = std::move(no);
  s.time = std::move(time);
  return s;
}

// Every project gets the id "p1"; only its session and deadline vary.
ProjectItem project(Opt<SessionBrief> s, Opt<Text> due) {
  ProjectItem p;
  p.id = "p1";
  p.session = std::move(s);
  p.due = std::move(due);
  return p;
}

TEST(DeadlineText, WordsTheSessionOrTheDeadlineWhicheverComesFirst) {
  struct Case {
    const char* name;
    ProjectItem project;
    Date now;
    std::optional<DeadlineText> expected;
  };
  // Boundary rows: 999 days without a deadline still words the session, 1000 does not, yet 1000
  // words it again when a deadline lies later, since the deadline replaces the 999-day limit. The
  // late-evening row checks that tomorrow is counted by calendar day, although only nine and a
  // half hours remain.
  const std::vector<Case> cases = {
      {"session and deadline on the same day: the session wins",
       project(session("2025-03-12", "3", "10:15"), "2025-03-12"), kWednesday,
       DeadlineText{"Sitzung 3 heute · 10:15", 0}},
      {"session on the deadline day ahead: weekday name",
       project(session("2025-03-14", "4"), "2025-03-14"), kWednesday,
       DeadlineText{"Sitzung 4 Freitag", 2}},
      {"session after the deadline: the deadline",
       project(session("2025-03-15", "4"), "2025-03-13"), kWednesday,
       DeadlineText{"Abgabe morgen", 1}},
      {"session tomorrow, late in the evening",
       project(session("2025-03-13T09:00"), std::nullopt), kWednesdayLate,
       DeadlineText{"Sitzung morgen", 1}},
      {"session yesterday, no deadline: nothing", project(session("2025-03-11"), std::nullopt),
       kWednesday, std::nullopt},
      {"session yesterday, deadline in five days",
       project(session("2025-03-11"), "2025-03-17"), kWednesday,
       DeadlineText{"Abgabe in 5 Tagen", 5}},
      {"session 999 days ahead without deadline", project(session("2027-12-06"), std::nullopt),
       kWednesday, DeadlineText{"Sitzung Montag", 999}},
      {"session 1000 days ahead without deadline", project(session("2027-12-07"), std::nullopt),
       kWednesday, std::nullopt},
      {"session 1000 days ahead, deadline later still",
       project(session("2027-12-07"), "2028-01-01"), kWednesday,
       DeadlineText{"Sitzung Dienstag", 1000}},
      {"empty number still adds its blank",
       project(session("2025-03-13", ""), std::nullopt), kWednesday,
       DeadlineText{"Sitzung  morgen", 1}},
      {"empty time still adds its separator",
       project(session("2025-03-13", std::nullopt, ""), std::nullopt), kWednesday,
       DeadlineText{"Sitzung morgen · ", 1}},
      {"unreadable session day: the deadline", project(session("bald"), "2025-03-12"), kWednesday,
       DeadlineText{"Abgabe heute", 0}},
      {"deadline passed before an upcoming session: nothing",
       project(session("2025-03-13"), "2025-03-10"), kWednesday, std::nullopt},
      {"no session, deadline today", project(std::nullopt, "2025-03-12"), kWednesday,
       DeadlineText{"Abgabe heute", 0}},
      {"no session, deadline passed", project(std::nullopt, "2025-03-11"), kWednesday,
       std::nullopt},
      {"no session, unreadable deadline", project(std::nullopt, "12.03.2025"), kWednesday,
       std::nullopt},
      {"nothing at all", project(std::nullopt, std::nullopt), kWednesday, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto text = deadlineText(c.project, c.now);
    // Presence is compared first with ASSERT, so the loop stops before dereferencing an empty
    // result.
    ASSERT_EQ(text.has_value(), c.expected.has_value());
    if (text) {
      // Fields are compared one by one, so a failure shows whether the wording or the day count
      // differs.
      EXPECT_EQ(text->text, c.expected->text);
      EXPECT_EQ(text->days, c.expected->days);
    }
  }
}

TEST(SessionTitle, LeavesOutEmptyNumberAndTopic) {
  struct Case {
    Opt<Text> no;
    Opt<Text> topic;
    const char* expected;
  };
  // The fourth row shows that an empty string counts as missing for both number and topic.
  const std::vector<Case> cases = {
      {"3", "Lektüre Kapitel 2", "Sitzung 3: Lektüre Kapitel 2"},
      {"3", std::nullopt, "Sitzung 3"},
      {std::nullopt, "Referat", "Sitzung: Referat"},
      {"", "", "Sitzung"},
      {std::nullopt, std::nullopt, "Sitzung"},
  };
  for (const Case& c : cases) {
    // The date plays no part in the title; only number and topic are set per case.
    SessionBrief s = session("2025-03-12");
    s.no = c.no;
    s.topic = c.topic;
    EXPECT_EQ(sessionTitle(s), c.expected);
  }
}

TEST(ProgressCaption, WordsAmountsInGermanAndCountsPlainly) {
  // The extremes exercise the 128-bit sum: kMax + kMax is 18446744073709551614, and kMax + (kMin +
  // 2) is 2^63 − 1 − 2^63 + 2 = 1.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    Opt<ProgressInfo> progress;
    Opt<std::int64_t> done;
    Opt<std::int64_t> open;
    Opt<std::string> expected;
  };
  // ProgressInfo is filled positionally as percentage, value, target, unit. Amounts are written
  // with German thousands separators and 25400.5 reads 25.400, while task counts such as 1000 and
  // 1500 are written plainly.
  const std::vector<Case> cases = {
      {"words in the thousands", ProgressInfo{std::nullopt, 1250, 8000, "words"}, 2, 3,
       "1.250 von 8.000 Wörtern"},
      {"chars, rounded half to even", ProgressInfo{std::nullopt, 25400.5, 30000, "chars"},
       std::nullopt, std::nullopt, "25.400 von 30.000 Zeichen"},
      {"pages by name", ProgressInfo{std::nullopt, 12, 40, "pages"}, std::nullopt, std::nullopt,
       "12 von 40 Seiten"},
      {"unknown unit counts as pages", ProgressInfo{std::nullopt, 12, 40, "Words"}, std::nullopt,
       std::nullopt, "12 von 40 Seiten"},
      {"absent unit counts as pages", ProgressInfo{std::nullopt, 7, 9, std::nullopt},
       std::nullopt, std::nullopt, "7 von 9 Seiten"},
      {"percentage alone falls back to tasks", ProgressInfo{40, std::nullopt, std::nullopt, {}},
       1000, 500, "1000 von 1500 ToDos erledigt"},
      {"value without target falls back to tasks", ProgressInfo{std::nullopt, 5, std::nullopt, {}},
       0, 4, "0 von 4 ToDos erledigt"},
      {"only open tasks", std::nullopt, std::nullopt, 2, "0 von 2 ToDos erledigt"},
      {"no tasks, no values", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"zero tasks", std::nullopt, 0, 0, std::nullopt},
      {"counts whose sum leaves 64 bits", std::nullopt, kMax, kMax,
       "9223372036854775807 von 18446744073709551614 ToDos erledigt"},
      {"counts whose sum falls below 64 bits", std::nullopt, kMin, -1, std::nullopt},
      {"extreme counts that cancel", std::nullopt, kMax, kMin + 2, "9223372036854775807 von 1 ToDos erledigt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only progress and the counts vary; every other field keeps its default.
    ProjectItem p;
    p.id = "p";
    p.progress = c.progress;
    p.done = c.done;
    p.open = c.open;
    EXPECT_EQ(progressCaption(p), c.expected);
  }
}

}  // namespace
}  // namespace velloquin::project
