// The organiser's exported data, "snapshot.json", as plain value records.
//
// Every member is optional unless noted: a missing key or JSON null is std::nullopt,
// an empty text is a value. Readers treat an absent list like an empty one. The JSON
// key of each member is its name exactly as written here. Decoding lives in
// snapshot_decoding.hpp; only the demonstration writes one (snapshot_encoding.hpp).
//
//   std::optional<Snapshot> s = decodeSnapshot(bytes);
//   for (const TaskItem& t : s->tasks.value_or(std::vector<TaskItem>{})) …
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/note_blocks.hpp"

namespace velloquin {

template <typename T>
using Opt = std::optional<T>;
using Text = std::string;

struct NoteItem {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> type;
  Opt<Text> folder;
  Opt<bool> pinned;
  Opt<Text> daily;  // day text; present on daily notes
  Opt<Text> icon;
  Opt<double> updatedAt;  // ms
  Opt<NoteBlocks> blocks;  // read when asked
  friend bool operator==(const NoteItem&, const NoteItem&) = default;
};

struct TaskItem {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> boardId;
  Opt<Text> project;
  Opt<Text> icon;
  Opt<bool> done;
  Opt<Text> due;  // day text
  Opt<std::int64_t> prio;  // 1 highest … 3; 0 or absent: none
  Opt<double> doneAt;  // ms
  Opt<double> order;
  Opt<Text> col;
  Opt<std::vector<std::int64_t>> check;  // [done, total]
  Opt<bool> mine;  // absent counts as true
  friend bool operator==(const TaskItem&, const TaskItem&) = default;
};

struct BoardRef {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> icon;
  Opt<bool> main;
  friend bool operator==(const BoardRef&, const BoardRef&) = default;
};

struct ProgressInfo {
  Opt<std::int64_t> pct;
  Opt<double> val;
  Opt<double> target;
  Opt<Text> unit;  // "words", "chars"; anything else: pages
  friend bool operator==(const ProgressInfo&, const ProgressInfo&) = default;
};

struct TaskBrief {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> due;  // day text
  friend bool operator==(const TaskBrief&, const TaskBrief&) = default;
};

struct SessionBrief {
  Text date;  // required; day text
  Opt<Text> time;
  Opt<Text> topic;
  Opt<Text> no;
  Opt<Text> room;
  friend bool operator==(const SessionBrief&, const SessionBrief&) = default;
};

struct ProjectItem {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> icon;
  Opt<Text> color;  // colour text
  Opt<Text> kind;  // "course" marks a course
  Opt<Text> due;  // day text
  Opt<ProgressInfo> progress;
  Opt<std::int64_t> open;
  Opt<std::int64_t> done;
  Opt<std::int64_t> overdue;
  Opt<std::int64_t> soon;
  Opt<std::int64_t> total;
  Opt<std::vector<TaskBrief>> next;
  Opt<SessionBrief> session;
  Opt<std::int64_t> papers;
  Opt<double> updatedAt;

  /// Progress as a fraction: pct / 100 when given, else done / (done + open), else absent.
  Opt<double> fraction() const;
  friend bool operator==(const ProjectItem&, const ProjectItem&) = default;
};

struct PaperTarget {
  Opt<double> value;
  Opt<Text> unit;  // "words", "chars"; anything else: pages
  friend bool operator==(const PaperTarget&, const PaperTarget&) = default;
};

struct PaperSection {
  Opt<Text> t;
  Opt<std::int64_t> w;
  friend bool operator==(const PaperSection&, const PaperSection&) = default;
};

struct PaperItem {
  Text id;  // required
  Opt<Text> title;
  Opt<Text> projectId;
  Opt<Text> project;
  Opt<Text> icon;
  Opt<Text> due;
  Opt<std::int64_t> words;
  Opt<std::int64_t> chars;
  Opt<double> pages;
  Opt<PaperTarget> target;
  Opt<std::int64_t> pct;
  Opt<double> updatedAt;  // ms
  Opt<std::vector<PaperSection>> sections;

  /// The amount written in the target's unit (words, chars, else pages); 0 when absent.
  double current() const;
  friend bool operator==(const PaperItem&, const PaperItem&) = default;
};

struct EventItem {
  Text id;  // required; "task@<task id>" for items standing for a task
  Opt<Text> ref;
  Opt<Text> kind;  // "event" (also when absent), "session", "deadline", "task"
  Opt<Text> title;
  Text start;  // required; day text with time
  Opt<Text> end;
  Opt<bool> allDay;
  Opt<Text> color;
  Opt<Text> location;
  friend bool operator==(const EventItem&, const EventItem&) = default;
};

struct PlanSlot {
  Opt<Text> t;  // clock text
  Opt<Text> e;  // clock text
  Opt<Text> title;
  Opt<Text> kind;
  /// Never in the file: set on a slot of yesterday's plan that still runs after midnight
  /// (a night shift), whose start therefore lies a day back.
  bool fromDayBefore = false;
  friend bool operator==(const PlanSlot&, const PlanSlot&) = default;
};

struct DueBrief {
  Text id;  // required
  Opt<Text> title;
  Opt<bool> late;
  friend bool operator==(const DueBrief&, const DueBrief&) = default;
};

struct DayBrief {
  Opt<Text> date;
  Opt<std::int64_t> free;
  Opt<std::int64_t> total;
  Opt<bool> off;
  Opt<Text> from;
  Opt<Text> to;
  Opt<std::vector<PlanSlot>> items;
  friend bool operator==(const DayBrief&, const DayBrief&) = default;
};

struct DayPlan {
  Opt<Text> date;
  Opt<std::int64_t> free;
  Opt<std::int64_t> total;
  Opt<bool> off;
  Opt<Text> from;
  Opt<Text> to;
  Opt<std::vector<PlanSlot>> items;
  Opt<std::vector<DueBrief>> due;
  Opt<DayBrief> tomorrow;
  friend bool operator==(const DayPlan&, const DayPlan&) = default;
};

struct QuoteItem {
  Text id;  // required
  Opt<Text> docId;
  Opt<Text> text;
  Opt<Text> cite;
  Opt<Text> src;
  Opt<Text> color;
  Opt<Text> comment;
  friend bool operator==(const QuoteItem&, const QuoteItem&) = default;
};

struct DeckInfo {
  Text name;  // required; the deck's identity
  Opt<std::int64_t> total;
  Opt<std::int64_t> due;
  Opt<std::int64_t> fresh;
  friend bool operator==(const DeckInfo&, const DeckInfo&) = default;
};

struct CardSRS {
  Opt<double> i;  // interval in days
  Opt<double> e;  // ease factor
  Opt<std::int64_t> r;  // repetitions
  Opt<std::int64_t> l;
  friend bool operator==(const CardSRS&, const CardSRS&) = default;
};

struct CardItem {
  Text id;  // required
  Opt<Text> deck;
  Opt<Text> type;  // "cloze" or a question/answer card
  Opt<Text> front;
  Opt<Text> back;
  Opt<Text> text;
  Opt<Text> cite;
  Opt<double> due;  // ms
  Opt<bool> isNew;
  Opt<double> created;  // ms
  Opt<bool> hard;
  Opt<bool> ai;
  Opt<CardSRS> srs;
  friend bool operator==(const CardItem&, const CardItem&) = default;
};

struct LearnData {
  Opt<std::int64_t> newPerDay;
  Opt<std::int64_t> newRoom;
  Opt<double> factor;
  Opt<double> maxDays;
  Opt<std::int64_t> reviewedToday;
  Opt<std::int64_t> streak;
  Opt<std::int64_t> total;
  Opt<std::vector<DeckInfo>> decks;
  Opt<std::vector<CardItem>> cards;
  friend bool operator==(const LearnData&, const LearnData&) = default;
};

/// The whole document. Deliberately without equality: nothing compares snapshots.
struct Snapshot {
  Opt<std::int64_t> v;
  Opt<double> generatedAt;  // ms
  Opt<Text> appVersion;
  Opt<std::vector<Text>> appliedActions;
  Opt<std::vector<NoteItem>> notes;
  Opt<std::vector<TaskItem>> tasks;
  Opt<std::vector<BoardRef>> boards;
  Opt<std::vector<ProjectItem>> projects;
  Opt<std::vector<PaperItem>> papers;
  Opt<std::vector<EventItem>> events;
  Opt<LearnData> learn;
  Opt<DayPlan> today;
  Opt<std::vector<QuoteItem>> quotes;
};

}  // namespace velloquin

// Hashes cover every member, so equal records hash alike.
#define VELLOQUIN_DECLARE_HASH(Type)                                      \
  template <>                                                             \
  struct std::hash<velloquin::Type> {                                     \
    std::size_t operator()(const velloquin::Type& value) const noexcept; \
  };
VELLOQUIN_DECLARE_HASH(NoteBlock)
VELLOQUIN_DECLARE_HASH(NoteBlocks)
VELLOQUIN_DECLARE_HASH(NoteItem)
VELLOQUIN_DECLARE_HASH(TaskItem)
VELLOQUIN_DECLARE_HASH(BoardRef)
VELLOQUIN_DECLARE_HASH(ProgressInfo)
VELLOQUIN_DECLARE_HASH(TaskBrief)
VELLOQUIN_DECLARE_HASH(SessionBrief)
VELLOQUIN_DECLARE_HASH(ProjectItem)
VELLOQUIN_DECLARE_HASH(PaperTarget)
VELLOQUIN_DECLARE_HASH(PaperSection)
VELLOQUIN_DECLARE_HASH(PaperItem)
VELLOQUIN_DECLARE_HASH(EventItem)
VELLOQUIN_DECLARE_HASH(PlanSlot)
VELLOQUIN_DECLARE_HASH(DueBrief)
VELLOQUIN_DECLARE_HASH(DayBrief)
VELLOQUIN_DECLARE_HASH(DayPlan)
VELLOQUIN_DECLARE_HASH(QuoteItem)
VELLOQUIN_DECLARE_HASH(DeckInfo)
VELLOQUIN_DECLARE_HASH(CardSRS)
VELLOQUIN_DECLARE_HASH(CardItem)
VELLOQUIN_DECLARE_HASH(LearnData)
#undef VELLOQUIN_DECLARE_HASH
