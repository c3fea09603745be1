/*
 * Builds a complete sample snapshot, with notes, tasks, boards, projects, papers, events, learning
 * cards, a day plan and quotes, so the widgets have data to show without real content. Every date
 * derives from the moment passed to Samples::snapshot. Day texts go through RelativeDays, which
 * shifts calendar days from that moment, and timestamps are that moment in milliseconds minus
 * fixed offsets. The table builders share only these helpers and a few constants, so the same ids,
 * titles and icons recur across tasks, projects and papers.
 */
#include "data/samples.hpp"

#include <fmt/format.h>

#include "data/date_kit.hpp"

// The tables below name only the members that are set; every other member is an
// optional that stays absent, which is exactly what the sample means.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace velloquin {
namespace {

using foundation::CalendarUnit;
using foundation::Date;

// Icon texts written as Unicode escapes and reused by boards, tasks, projects and papers.
constexpr const char* kClipboard = "\U0001F4CB";
constexpr const char* kCityscape = "\U0001F3D9\uFE0F";
constexpr const char* kGraduationCap = "\U0001F393";
constexpr const char* kBooks = "\U0001F4DA";

// Shared titles, so the project name on tasks and papers matches the board and project titles.
constexpr const char* kTermPaper = "Hausarbeit Stadtsoziologie";
constexpr const char* kExcerptTask = "Vollrath exzerpieren, Kapitel 4";

// Durations in milliseconds, matching the ms-since-1970 fields they are subtracted from.
constexpr double kMinute = 60'000;
constexpr double kHour = 3'600'000;
constexpr double kDay = 86'400'000;

// Relative day and day-with-time texts, so the sample is "today" whenever it is built.
class RelativeDays {
 public:
  explicit RelativeDays(Date now) : now_(now), calendar_(DateKit::calendar()) {}

  /// D(n): the day n calendar days from now.
  std::string day(int n) const { return DateKit::ymd(shifted(n)); }

  /// DT(n, h, m): that day at h:m; the text keeps h and m as given even where the
  /// calendar had to move a clock time that does not exist on that day.
  std::string dayTime(int n, int hour, int minute) const {
    const Date base = shifted(n);
    // Falls back to the shifted day when the time cannot be set. The clock part of the text comes
    // from hour and minute rather than from at, so dayTime(0, 10, 0) always ends in "T10:00".
    const Date at = calendar_.bySettingTime(hour, minute, 0, base).value_or(base);
    return DateKit::ymd(at) + fmt::format("T{:02}:{:02}", hour, minute);
  }

 private:
  // Falls back to the reference moment itself when the calendar cannot add the days.
  Date shifted(int n) const { return calendar_.adding(CalendarUnit::day, n, now_).value_or(now_); }

  Date now_;
  foundation::Calendar calendar_;
};

// One pinned note whose blocks cover a heading, three to-dos indexed 0 to 2 with only the first
// checked, a paragraph, a quote and a list item.
std::vector<NoteItem> notes(double nowMs) {
  return {NoteItem{
      .id = "s-n1",
      .title = "Kolloquium vorbereiten",
      .type = "note",
      .folder = "",
      .pinned = true,
      .updatedAt = nowMs - 2 * kHour,
      .blocks = std::vector<NoteBlock>{
          {.kind = "h", .text = "Fragen an die Gruppe", .level = 2},
          {.kind = "todo", .text = "Forschungsfrage in einem Satz", .checked = true, .index = 0},
          {.kind = "todo", .text = "Methodenteil: Leitfaden zeigen", .checked = false, .index = 1},
          {.kind = "todo", .text = "Zeitplan bis zur Abgabe", .checked = false, .index = 2},
          {.kind = "p",
           .text = "Trägt Henrike Vollraths Begriff der „leisen Nachbarschaft“ als Klammer für "
                "Kapitel 2 und 3, oder brauche ich für die Interviews einen zweiten Bezugspunkt?"},
          {.kind = "q",
           .text = "„Leise Nachbarschaft ist das Netz flüchtiger Begegnungen, das Vertrauen stiftet, "
                "ohne Nähe zu verlangen.“"},
          {.kind = "li", .text = "Literatur: Vollrath 2019; Feldkamp & Ostermeyer 2021"},
      },
  }};
}

// The main board and the term paper's board, whose id s-b1 the tasks and the first project use.
std::vector<BoardRef> boards() {
  return {
      {.id = "s-b0", .title = "Allgemein", .icon = kClipboard, .main = true},
      {.id = "s-b1", .title = kTermPaper, .icon = kCityscape},
  };
}

// Every task starts open and marked as mine, and a finished task is built from one of these and
// then changed, as listDone is.
TaskItem task(std::string id, std::string title, std::string board, std::string project, std::string icon,
              std::string due, std::int64_t prio) {
  return TaskItem{.id = std::move(id),
                  .title = std::move(title),
                  .boardId = std::move(board),
                  .project = std::move(project),
                  .icon = std::move(icon),
                  .done = false,
                  .due = std::move(due),
                  .prio = prio,
                  .mine = true};
}

std::vector<TaskItem> tasks(const RelativeDays& d, double nowMs) {
  // The only done task: due today and finished an hour before now.
  TaskItem listDone = task("s-t6", "Literaturliste ergänzen", "s-b1", kTermPaper, kCityscape, d.day(0), 0);
  listDone.done = true;
  listDone.doneAt = nowMs - kHour;
  // Due days run from yesterday to four days ahead, so s-t1 is overdue, which matches its late
  // entry in the day plan, and the rest fall today or later.
  return {
      task("s-t1", "Interviewtranskript 3 kodieren", "s-b1", kTermPaper, kCityscape, d.day(-1), 1),
      task("s-t2", kExcerptTask, "s-b1", kTermPaper, kCityscape, d.day(0), 2),
      task("s-t3", "Sprechstunde bei Prof. Feldkamp buchen", "s-b0", "", "", d.day(0), 0),
      task("s-t4", "Gliederung an Betreuerin schicken", "s-b1", kTermPaper, kCityscape, d.day(2), 0),
      task("s-t5", "Bibliotheksbücher verlängern", "s-b0", "", "", d.day(4), 3),
      listDone,
  };
}

// Timed events carry day-with-time texts and all-day events plain day texts. s-e2 is a course
// session whose ref s-b2 is the course project, while each other event refers to its own id.
std::vector<EventItem> events(const RelativeDays& d) {
  return {
      {.id = "s-e1", .ref = "s-e1", .kind = "event", .title = "Lerngruppe Methoden",
       .start = d.dayTime(0, 10, 0), .end = d.dayTime(0, 11, 30), .allDay = false, .color = "#8fc3e8",
       .location = "Bibliothek, Raum 2"},
      {.id = "s-e2", .ref = "s-b2", .kind = "session", .title = "Seminar: Stadt und Ungleichheit",
       .start = d.dayTime(0, 14, 15), .end = d.dayTime(0, 15, 45), .allDay = false, .color = "#9dcf96",
       .location = "VMP 5, 0079"},
      {.id = "s-e3", .ref = "s-e3", .kind = "event", .title = "Kolloquium", .start = d.dayTime(1, 16, 0),
       .end = d.dayTime(1, 18, 0), .allDay = false, .color = "#bfb0ec"},
      {.id = "s-e4", .ref = "s-e4", .kind = "deadline", .title = "Abgabe: Exposé", .start = d.day(3),
       .end = d.day(4), .allDay = true, .color = "#c8473c"},
      {.id = "s-e5", .ref = "s-e5", .kind = "event", .title = "Sprechstunde", .start = d.dayTime(6, 9, 30),
       .end = d.dayTime(6, 10, 0), .allDay = false, .color = "#f39445"},
      {.id = "s-e6", .ref = "s-e6", .kind = "event", .title = "Tagung Kultursoziologie", .start = d.day(12),
       .end = d.day(14), .allDay = true, .color = "#e8afe9"},
  };
}

// Three projects: the term paper with a word target and one overdue task, a course with today's
// session, and a thesis with a page target and an empty due date. The percentages follow the
// progress values: 3720 of 6000 words is 62, and 14 of 80 pages is 17.5, shown as 18. In each
// project, open plus done gives total, for example 7 + 12 = 19.
std::vector<ProjectItem> projects(const RelativeDays& d, double nowMs) {
  return {
      {.id = "s-b1",
       .title = kTermPaper,
       .icon = kCityscape,
       .color = "#9dcf96",
       .due = d.day(18),
       .progress = ProgressInfo{.pct = 62, .val = 3720, .target = 6000, .unit = "words"},
       .open = 7,
       .done = 12,
       .overdue = 1,
       .soon = 3,
       .total = 19,
       .next = std::vector<TaskBrief>{
           {.id = "s-t1", .title = "Interviewtranskript 3 kodieren", .due = d.day(-1)},
           {.id = "s-t2", .title = kExcerptTask, .due = d.day(0)},
           {.id = "s-t4", .title = "Gliederung an Betreuerin schicken", .due = d.day(2)},
       },
       .papers = 1,
       .updatedAt = nowMs - kHour},
      {.id = "s-b2",
       .title = "Seminar Stadt und Ungleichheit",
       .icon = kGraduationCap,
       .color = "#8fc3e8",
       .kind = "course",
       .due = d.day(41),
       .open = 3,
       .done = 5,
       .overdue = 0,
       .soon = 1,
       .total = 8,
       .next = std::vector<TaskBrief>{{.id = "s-t7", .title = "Referat vorbereiten", .due = d.day(6)}},
       .session = SessionBrief{
           .date = d.day(0), .time = "14:15", .topic = "Gentrifizierung", .no = "5", .room = "VMP 5"},
       .papers = 0,
       .updatedAt = nowMs - kDay},
      {.id = "s-b3",
       .title = "Masterarbeit",
       .icon = kBooks,
       .color = "#bfb0ec",
       .due = "",
       .progress = ProgressInfo{.pct = 18, .val = 14, .target = 80, .unit = "pages"},
       .open = 11,
       .done = 4,
       .overdue = 0,
       .soon = 0,
       .total = 15,
       .next = std::vector<TaskBrief>{{.id = "s-t8", .title = "Forschungsstand gliedern"}},
       .papers = 1,
       .updatedAt = nowMs - 3 * kDay},
  };
}

// The papers mirror the first and third projects, with the same ids, targets and percentages. The
// first paper's section words add up to its 3720 words (640 + 1480 + 910 + 690 + 0), and the
// second paper has no sections yet.
std::vector<PaperItem> papers(const RelativeDays& d, double nowMs) {
  return {
      {.id = "s-p1",
       .title = "Verdrängung im Quartier",
       .projectId = "s-b1",
       .project = kTermPaper,
       .icon = kCityscape,
       .due = d.day(18),
       .words = 3720,
       .chars = 25400,
       .pages = 12,
       .target = PaperTarget{.value = 6000, .unit = "words"},
       .pct = 62,
       .updatedAt = nowMs - kHour,
       .sections = std::vector<PaperSection>{
           {.t = "Einleitung", .w = 640},
           {.t = "Theorie: Gentrifizierung", .w = 1480},
           {.t = "Methode", .w = 910},
           {.t = "Ergebnisse", .w = 690},
           {.t = "Fazit", .w = 0},
       }},
      {.id = "s-p2",
       .title = "Masterarbeit: Nachbarschaft und Vertrauen",
       .projectId = "s-b3",
       .project = "Masterarbeit",
       .icon = kBooks,
       .due = "",
       .words = 4200,
       .chars = 29000,
       .pages = 14,
       .target = PaperTarget{.value = 80, .unit = "pages"},
       .pct = 18,
       .updatedAt = nowMs - 3 * kDay,
       .sections = std::vector<PaperSection>{}},
  };
}

// Two cards, neither new, already due one minute and half a minute before now. The deck totals 96
// + 88 give the overall 184.
LearnData learn(double nowMs) {
  return {
      .newPerDay = 20,
      .newRoom = 12,
      .factor = 1.0,
      .maxDays = 365,
      .reviewedToday = 14,
      .streak = 6,
      .total = 184,
      .decks = std::vector<DeckInfo>{
          {.name = "Statistik II", .total = 96, .due = 9, .fresh = 6},
          {.name = "Soziologische Theorie", .total = 88, .due = 4, .fresh = 6},
      },
      .cards = std::vector<CardItem>{
          {.id = "s-k1",
           .deck = "Soziologische Theorie",
           .type = "qa",
           .front = "Was versteht Vollrath unter „leiser Nachbarschaft“?",
           .back = "Ein Netz flüchtiger, lockerer Kontakte im Quartier, das Vertrauen stiftet, ohne "
                   "enge Bindungen vorauszusetzen.",
           .cite = "Vollrath 2019, S. 47",
           .due = nowMs - kMinute,
           .isNew = false,
           .created = nowMs - 900'000'000,
           .srs = CardSRS{.i = 3.0, .e = 2.5, .r = 2, .l = 0}},
          {.id = "s-k2",
           .deck = "Statistik II",
           .type = "cloze",
           .text = "Der {{Median}} ist robust gegenüber Ausreißern.",
           .due = nowMs - kMinute / 2,
           .isNew = false,
           .created = nowMs - 800'000'000,
           .srs = CardSRS{.i = 6.0, .e = 2.4, .r = 3, .l = 0}},
      },
  };
}

// Today's plan covers 09:00 to 17:00, which is 480 minutes, with tomorrow's plan in brief. The
// overdue task s-t1 is listed as late.
DayPlan today(const RelativeDays& d) {
  return {
      .date = d.day(0),
      .free = 190,
      .total = 480,
      .off = false,
      .from = "09:00",
      .to = "17:00",
      .items = std::vector<PlanSlot>{
          {.t = "10:00", .e = "11:30", .title = "Seminar Stadtsoziologie", .kind = "event"},
          {.t = "13:00", .e = "15:00", .title = "Interviewtranskript 3 kodieren", .kind = "plan"},
          {.t = "16:00", .e = "16:30", .title = "Sprechstunde", .kind = "ext"},
      },
      .due = std::vector<DueBrief>{{.id = "s-t1", .title = "Interviewtranskript 3 kodieren", .late = true}},
      .tomorrow = DayBrief{
          .date = d.day(1),
          .free = 300,
          .total = 480,
          .off = false,
          .from = "09:00",
          .to = "17:00",
          .items = std::vector<PlanSlot>{
              {.t = "09:30", .e = "11:30", .title = "Methodenteil schreiben", .kind = "plan"}},
      },
  };
}

std::vector<QuoteItem> quotes() {
  return {
      {.id = "s-q1",
       .docId = "s-d1",
       .text = "Verdrängung meint nicht allein den Auszug einzelner Haushalte, sondern den schleichenden "
               "Verlust jener Orte, Routinen und Beziehungen, die ein Quartier für die Menschen, die "
               "dort leben, überhaupt erst bewohnbar machen.",
       .cite = "Feldkamp 2021, S. 112",
       .src = "Das umkämpfte Quartier",
       .color = "#e8c547",
       .comment = "Kernbegriff für Kapitel 2"},
      {.id = "s-q2",
       .docId = "s-d2",
       .text = "In der Stadt begegnen wir täglich Hunderten von Fremden, und gerade ihre Fremdheit macht "
               "das Zusammenleben erst möglich.",
       .cite = "Hagemeister 2016, S. 23",
       .src = "Nähe auf Abstand",
       .color = "#7fb4de"},
  };
}

}  // namespace

Snapshot Samples::snapshot(Date now) {
  const RelativeDays d(now);
  const double nowMs = now.millisecondsSince1970();
  Snapshot s;
  s.v = 1;
  // generatedAt is the reference moment itself, so the sample always counts as just generated.
  s.generatedAt = nowMs;
  s.notes = notes(nowMs);
  s.tasks = tasks(d, nowMs);
  s.boards = boards();
  s.projects = projects(d, nowMs);
  s.papers = papers(d, nowMs);
  s.events = events(d);
  s.learn = learn(nowMs);
  s.today = today(d);
  s.quotes = quotes();
  return s;
}

}  // namespace velloquin
