/*
 * Tests building a calendar entry from a widget snapshot, the per-day list, the agenda and its
 * sharing between copies, all with times read through the berlin helper. Small builders make
 * events and occurrences; table-driven cases trace midnight edges, the entry's own day,
 * clock-change days and the agenda's limits.
 */
#include "widgets/calendar/calendar_entry.hpp"

#include <gtest/gtest.h>

#include "widgets/testing/berlin_clock.hpp"

namespace velloquin::calendar {
namespace {

// Builds an event whose title repeats its id; end and kind stay unset unless given.
EventItem event(std::string id, std::string start, std::optional<std::string> end = std::nullopt,
                std::optional<std::string> kind = std::nullopt) {
  EventItem item;
  item.id = std::move(id);
  item.title = item.id;
  item.start = std::move(start);
  item.end = std::move(end);
  item.kind = std::move(kind);
  return item;
}

// Dereferences the result of Occurrence::from, so it must only be given starts that parse.
Occurrence occ(std::string id, std::string start, std::optional<std::string> end = std::nullopt) {
  return *Occurrence::from(event(std::move(id), std::move(start), std::move(end)));
}

std::vector<std::string> ids(const std::vector<Occurrence>& list) {
  std::vector<std::string> result;
  for (const Occurrence& o : list) result.push_back(o.id);
  return result;
}

using Ids = std::vector<std::string>;

// Of seven events, broken has an unparsable start and drops; t1 is done in the snapshot and t2 in
// local state, so both go; t3 is open and task@gone has no task record, so both stay.
TEST(CalendarEntryMake, ResolvesEventsAndDropsDoneTasksAndFilteredKinds) {
  Snapshot snapshot;
  snapshot.events = std::vector<EventItem>{
      event("e1", "2025-03-12T09:00"),
      event("broken", "12.03.2025"),
      event("task@t1", "2025-03-12", std::nullopt, "task"),
      event("task@t2", "2025-03-12", std::nullopt, "task"),
      event("task@t3", "2025-03-12", std::nullopt, "task"),
      event("d1", "2025-03-14", std::nullopt, "deadline"),
      event("task@gone", "2025-03-13", std::nullopt, "task"),
  };
  TaskItem doneInSnapshot;
  doneInSnapshot.id = "t1";
  doneInSnapshot.done = true;
  TaskItem tickedInWidget;
  tickedInWidget.id = "t2";
  tickedInWidget.done = false;
  TaskItem open;
  open.id = "t3";
  snapshot.tasks = std::vector<TaskItem>{doneInSnapshot, tickedInWidget, open};
  LocalState state;
  // Local state marks t2 done although the snapshot has it open.
  state.tasks["t2"] = LocalToggle{true, 1.0, "a1"};
  const WidgetData data{snapshot, state, false};
  const auto now = berlin("2025-03-12T08:00");

  CalendarConfigIntent withTodos;
  const CalendarEntry entry = CalendarEntry::make(data, withTodos, now);
  EXPECT_EQ(entry.date, now);
  EXPECT_TRUE(entry.connected);
  EXPECT_EQ(ids(entry.occurrences), (Ids{"e1", "task@t3", "d1", "task@gone"}));

  CalendarConfigIntent withoutTodos;
  // Without to-dos every task kind goes, done or not, while the deadline d1 stays.
  withoutTodos.showTodos = false;
  EXPECT_EQ(ids(CalendarEntry::make(data, withoutTodos, now).occurrences), (Ids{"e1", "d1"}));
}

// connected reflects only whether a snapshot exists, not whether it holds any events.
TEST(CalendarEntryMake, ConnectedWithEmptySnapshotButNotWithout) {
  const auto now = berlin("2025-03-12T08:00");
  const CalendarEntry empty = CalendarEntry::make(WidgetData{Snapshot{}, {}, false}, {}, now);
  EXPECT_TRUE(empty.connected);
  EXPECT_TRUE(empty.occurrences.empty());
  const CalendarEntry none = CalendarEntry::make(WidgetData{std::nullopt, {}, false}, {}, now);
  EXPECT_FALSE(none.connected);
  EXPECT_TRUE(none.occurrences.empty());
}

TEST(CalendarEntryOn, ListsWhatTouchesTheDayAndDropsWhatIsOverToday) {
  const std::vector<Occurrence> all = {
      occ("meeting", "2025-03-12T09:00", "2025-03-12T10:00"),
      occ("until-midnight", "2025-03-11T20:00", "2025-03-12T00:00"),
      occ("overnight", "2025-03-11T23:00", "2025-03-12T01:00"),
      occ("three-days", "2025-03-11", "2025-03-14"),
      occ("next-day", "2025-03-13T00:00"),
  };
  // Each case gives the entry's time and any time within the day asked for; only the calendar day
  // of day matters.
  const struct {
    const char* name;
    const char* entryDate;
    const char* day;
    Ids expected;
  } cases[] = {
      {"running meeting still listed, the night's item is over", "2025-03-12T09:59",
       "2025-03-12T15:00", {"three-days", "meeting"}},
      {"meeting over at its end", "2025-03-12T10:00", "2025-03-12T00:00", {"three-days"}},
      {"other days ignore the entry's time", "2025-03-13T12:00", "2025-03-12T12:00",
       {"three-days", "overnight", "meeting"}},
      {"ending at midnight does not touch the day", "2025-03-10T12:00", "2025-03-12T12:00",
       {"three-days", "overnight", "meeting"}},
      {"the day before", "2025-03-10T12:00", "2025-03-11T12:00",
       {"three-days", "until-midnight", "overnight"}},
      {"all-day stays all day on the entry's day", "2025-03-13T23:59", "2025-03-13T08:00",
       {"three-days"}},
  };
  // First case traced: at 09:59 the meeting ending 10:00 is still running and stays, overnight
  // ended at 01:00 and drops, and until-midnight ends exactly at the day's start and never touches
  // the 12th.
  for (const auto& c : cases) {
    // Aggregate initialisation sets date, occurrences and connected, leaving diagnosis empty and
    // agendas fresh.
    const CalendarEntry entry{berlin(c.entryDate), all, true};
    EXPECT_EQ(ids(entry.on(berlin(c.day))), c.expected) << c.name;
  }
}

TEST(CalendarEntryOn, SortsAllDayFirstThenByStartKeepingSnapshotOrderForTies) {
  const CalendarEntry entry{berlin("2025-03-11T12:00"),
                            {occ("late", "2025-03-12T14:00"), occ("tie-a", "2025-03-12T09:00"),
                             occ("allday-b", "2025-03-12"), occ("tie-b", "2025-03-12T09:00"),
                             occ("allday-a", "2025-03-11", "2025-03-13"),
                             occ("early", "2025-03-12T07:00")},
                            true};
  // allday-a starts a day earlier than allday-b, so it comes first among the all-day items; tie-a
  // and tie-b share 09:00 and keep their snapshot order.
  EXPECT_EQ(ids(entry.on(berlin("2025-03-12T18:00"))),
            (Ids{"allday-a", "allday-b", "early", "tie-a", "tie-b", "late"}));
}

// 30 March and 26 October 2025 are Central European clock-change days of 23 and 25 hours; a fixed
// 24 hours from midnight would reach 01:00 and take in early-next on the short day, and stop at
// 23:00 and miss late-long on the long day.
TEST(CalendarEntryOn, UsesCalendarDaysOnTheShortAndLongDays) {
  const CalendarEntry entry{berlin("2025-03-01T12:00"),
                            {occ("late-short", "2025-03-30T23:30"),
                             occ("early-next", "2025-03-31T00:30"),
                             occ("late-long", "2025-10-26T23:30")},
                            true};
  EXPECT_EQ(ids(entry.on(berlin("2025-03-30T12:00"))), Ids{"late-short"});
  EXPECT_EQ(ids(entry.on(berlin("2025-10-26T00:00"))), Ids{"late-long"});
}

// One agenda case: occurrences, limit and days in, and the expected listed days with their item
// ids out.
struct AgendaCase {
  const char* name;
  std::vector<Occurrence> occurrences;
  int limit;
  int days;
  std::vector<std::pair<const char*, Ids>> expected;  // listed day and its items
};

// The entry stands at 08:00 on 29 March, so that day is the entry's own day and items over by
// 08:00 drop from it.
TEST(CalendarEntryAgenda, ListsComingDaysUpToTheLimit) {
  // In the all-day-earlier case, two-days fills one of three slots on the 29th and is erased from
  // the 30th, leaving room 2 for a and b while c is cut.
  const AgendaCase cases[] = {
      {"three today: first two in display order",
       {occ("c", "2025-03-29T15:00"), occ("a", "2025-03-29T10:00"), occ("b", "2025-03-29T12:00")},
       2, 14, {{"2025-03-29T00:00", {"a", "b"}}}},
      {"one today, two tomorrow",
       {occ("t1", "2025-03-30T10:00"), occ("t2", "2025-03-30T11:00"),
        occ("a", "2025-03-29T10:00")},
       2, 14, {{"2025-03-29T00:00", {"a"}}, {"2025-03-30T00:00", {"t1"}}}},
      {"all-day item begun yesterday is listed under today only",
       {occ("three-days", "2025-03-28", "2025-03-31")}, 40, 30,
       {{"2025-03-29T00:00", {"three-days"}}}},
      {"all-day item starting tomorrow is listed under tomorrow only",
       {occ("two-days", "2025-03-30", "2025-04-01")}, 40, 30,
       {{"2025-03-30T00:00", {"two-days"}}}},
      {"timed item over midnight is listed under both days",
       {occ("night", "2025-03-29T22:00", "2025-03-30T04:00")}, 40, 30,
       {{"2025-03-29T00:00", {"night"}}, {"2025-03-30T00:00", {"night"}}}},
      {"days after the short day start at their midnight",
       {occ("monday", "2025-03-31T00:30"), occ("april", "2025-04-10")}, 40, 30,
       {{"2025-03-31T00:00", {"monday"}}, {"2025-04-10T00:00", {"april"}}}},
      {"the day range ends before day fourteen",
       {occ("day13", "2025-04-11T09:00"), occ("day14", "2025-04-12T09:00")}, 40, 14,
       {{"2025-04-11T00:00", {"day13"}}}},
      {"past timed items of today are left out",
       {occ("over", "2025-03-29T06:00"), occ("later", "2025-03-29T18:00")}, 40, 1,
       {{"2025-03-29T00:00", {"later"}}}},
      {"ties cut by the room keep snapshot order, all-day first",
       {occ("x1", "2025-03-29T10:00"), occ("x2", "2025-03-29T10:00"), occ("all", "2025-03-29"),
        occ("x3", "2025-03-29T10:00")},
       3, 14, {{"2025-03-29T00:00", {"all", "x1", "x2"}}}},
      {"an all-day item listed earlier takes no room on a later day",
       {occ("two-days", "2025-03-29", "2025-03-31"), occ("b", "2025-03-30T12:00"), occ("a", "2025-03-30T09:00"),
        occ("c", "2025-03-30T15:00")},
       3, 14, {{"2025-03-29T00:00", {"two-days"}}, {"2025-03-30T00:00", {"a", "b"}}}},
      {"no days, no agenda", {occ("a", "2025-03-29T10:00")}, 40, 0, {}},
      {"no room, no agenda", {occ("a", "2025-03-29T10:00")}, 0, 14, {}},
  };
  // With 14 days the range is 29 March plus 0 to 13 days, ending on 11 April, which is why day14
  // on the 12th is absent.
  for (const AgendaCase& c : cases) {
    const CalendarEntry entry{berlin("2025-03-29T08:00"), c.occurrences, true};
    const std::vector<AgendaDay> agenda = entry.agenda(c.limit, c.days);
    ASSERT_EQ(agenda.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < agenda.size(); ++i) {
      EXPECT_EQ(agenda[i].day, berlin(c.expected[i].first)) << c.name << " day " << i;
      EXPECT_EQ(ids(agenda[i].items), c.expected[i].second) << c.name << " day " << i;
    }
  }
}

TEST(CalendarEntryAgenda, ACopyGivenAnotherDateOrListListsItsOwnDays) {
  const OccurrenceList week = {occ("sat", "2025-03-29T10:00"), occ("sun", "2025-03-30T10:00"),
                               occ("mon", "2025-03-31T10:00")};
  const OccurrenceList other = {occ("tue", "2025-04-01T10:00")};
  const CalendarEntry saturday{berlin("2025-03-29T08:00"), week, true};
  // The first call fills saturday's shared store, which the copies below inherit together with its
  // (40, 30) result.
  ASSERT_EQ(saturday.agenda(40, 30).size(), 3u);

  // Copying shares the agendas pointer, so sunday and otherList see saturday's stored result yet
  // must not reuse it.
  CalendarEntry sunday = saturday;
  sunday.date = berlin("2025-03-30T08:00");
  CalendarEntry otherList = saturday;
  otherList.occurrences = other;
  const std::pair<const CalendarEntry*, CalendarEntry> cases[] = {
      {&sunday, CalendarEntry{berlin("2025-03-30T08:00"), week, true}},
      {&otherList, CalendarEntry{berlin("2025-03-29T08:00"), other, true}},
      {&saturday, CalendarEntry{berlin("2025-03-29T08:00"), week, true}},
  };
  for (const auto& [copy, fresh] : cases) {
    // (40, 30) is asked twice, so the second ask of each entry can come from its store; expected
    // comes from an entry built fresh with the same date and list.
    for (const auto& [limit, days] : {std::pair{40, 30}, std::pair{2, 14}, std::pair{40, 30}}) {
      const std::vector<AgendaDay> got = copy->agenda(limit, days);
      const std::vector<AgendaDay> expected = fresh.agenda(limit, days);
      ASSERT_EQ(got.size(), expected.size()) << limit << " in " << days << " days";
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].day, expected[i].day);
        EXPECT_EQ(ids(got[i].items), ids(expected[i].items));
      }
    }
  }
}

TEST(AgendaItem, IdentityNamesTheOccurrenceAndTheListedDay) {
  const Occurrence night = occ("night", "2025-03-29T22:00", "2025-03-30T04:00");
  // night spans two days, so it has two identities, one per listed day in YYYY-MM-DD form.
  EXPECT_EQ((AgendaItem{berlin("2025-03-29T00:00"), night}.id()), "night|2025-03-29");
  EXPECT_EQ((AgendaItem{berlin("2025-03-30T00:00"), night}.id()), "night|2025-03-30");
}

}  // namespace
}  // namespace velloquin::calendar
