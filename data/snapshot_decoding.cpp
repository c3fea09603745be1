/*
 * Decodes snapshot JSON into a Snapshot at two levels of strictness. The Members specialisations
 * below pair each record field with its JSON key, and records inside lists are read strictly
 * through them. The snapshot itself and its learn member are walked field by field here, so a bad
 * scalar is only left absent and a bad list element is only dropped.
 * decodeSnapshotReportingFailure bumps a process-wide counter, runs readSnapshot over the document
 * to fill one Snapshot, and returns that Snapshot or the document-level error; decodeSnapshot
 * reduces the result to an optional.
 */
#include "data/snapshot_decoding.hpp"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/note_blocks_reading.hpp"
#include "platform/foundation/json_records.hpp"

// ---- The records ----

namespace foundation::json {

using velloquin::BoardRef, velloquin::CardItem, velloquin::CardSRS, velloquin::DayPlan, velloquin::DayBrief,
    velloquin::DeckInfo, velloquin::DueBrief, velloquin::EventItem, velloquin::NoteItem,
    velloquin::PaperItem, velloquin::PaperSection, velloquin::PaperTarget, velloquin::PlanSlot, velloquin::ProgressInfo,
    velloquin::ProjectItem, velloquin::QuoteItem, velloquin::SessionBrief, velloquin::TaskBrief, velloquin::TaskItem;

// Each key string equals the member's name, as do the keys that snapshot_encoding.cpp writes with
// its macros, so renaming a field or key on one side alone breaks the round trip.
template <>
struct Members<NoteItem> {
  static constexpr auto list = std::tuple{
      member("id", &NoteItem::id),         member("title", &NoteItem::title),
      member("type", &NoteItem::type),     member("folder", &NoteItem::folder),
      member("pinned", &NoteItem::pinned), member("daily", &NoteItem::daily),
      member("icon", &NoteItem::icon),     member("updatedAt", &NoteItem::updatedAt),
      member("blocks", &NoteItem::blocks)};
};

template <>
struct Members<TaskItem> {
  static constexpr auto list = std::tuple{
      member("id", &TaskItem::id),       member("title", &TaskItem::title),
      member("boardId", &TaskItem::boardId), member("project", &TaskItem::project),
      member("icon", &TaskItem::icon),   member("done", &TaskItem::done),
      member("due", &TaskItem::due),     member("prio", &TaskItem::prio),
      member("doneAt", &TaskItem::doneAt), member("order", &TaskItem::order),
      member("col", &TaskItem::col),     member("check", &TaskItem::check),
      member("mine", &TaskItem::mine)};
};

template <>
struct Members<BoardRef> {
  static constexpr auto list =
      std::tuple{member("id", &BoardRef::id), member("title", &BoardRef::title),
                 member("icon", &BoardRef::icon), member("main", &BoardRef::main)};
};

template <>
struct Members<ProgressInfo> {
  static constexpr auto list =
      std::tuple{member("pct", &ProgressInfo::pct), member("val", &ProgressInfo::val),
                 member("target", &ProgressInfo::target), member("unit", &ProgressInfo::unit)};
};

template <>
struct Members<TaskBrief> {
  static constexpr auto list = std::tuple{
      member("id", &TaskBrief::id), member("title", &TaskBrief::title), member("due", &TaskBrief::due)};
};

template <>
struct Members<SessionBrief> {
  static constexpr auto list = std::tuple{
      member("date", &SessionBrief::date), member("time", &SessionBrief::time),
      member("topic", &SessionBrief::topic), member("no", &SessionBrief::no),
      member("room", &SessionBrief::room)};
};

template <>
struct Members<ProjectItem> {
  static constexpr auto list = std::tuple{
      member("id", &ProjectItem::id),         member("title", &ProjectItem::title),
      member("icon", &ProjectItem::icon),     member("color", &ProjectItem::color),
      member("kind", &ProjectItem::kind),     member("due", &ProjectItem::due),
      member("progress", &ProjectItem::progress), member("open", &ProjectItem::open),
      member("done", &ProjectItem::done),     member("overdue", &ProjectItem::overdue),
      member("soon", &ProjectItem::soon),     member("total", &ProjectItem::total),
      member("next", &ProjectItem::next),     member("session", &ProjectItem::session),
      member("papers", &ProjectItem::papers), member("updatedAt", &ProjectItem::updatedAt)};
};

template <>
struct Members<PaperTarget> {
  static constexpr auto list =
      std::tuple{member("value", &PaperTarget::value), member("unit", &PaperTarget::unit)};
};

template <>
struct Members<PaperSection> {
  static constexpr auto list =
      std::tuple{member("t", &PaperSection::t), member("w", &PaperSection::w)};
};

template <>
struct Members<PaperItem> {
  static constexpr auto list = std::tuple{
      member("id", &PaperItem::id),           member("title", &PaperItem::title),
      member("projectId", &PaperItem::projectId), member("project", &PaperItem::project),
      member("icon", &PaperItem::icon),       member("due", &PaperItem::due),
      member("words", &PaperItem::words),     member("chars", &PaperItem::chars),
      member("pages", &PaperItem::pages),     member("target", &PaperItem::target),
      member("pct", &PaperItem::pct),         member("updatedAt", &PaperItem::updatedAt),
      member("sections", &PaperItem::sections)};
};

template <>
struct Members<EventItem> {
  static constexpr auto list = std::tuple{
      member("id", &EventItem::id),       member("ref", &EventItem::ref),
      member("kind", &EventItem::kind),   member("title", &EventItem::title),
      member("start", &EventItem::start), member("end", &EventItem::end),
      member("allDay", &EventItem::allDay), member("color", &EventItem::color),
      member("location", &EventItem::location)};
};

template <>
struct Members<PlanSlot> {
  static constexpr auto list =
      std::tuple{member("t", &PlanSlot::t), member("e", &PlanSlot::e),
                 member("title", &PlanSlot::title), member("kind", &PlanSlot::kind)};
};

template <>
struct Members<DueBrief> {
  static constexpr auto list = std::tuple{
      member("id", &DueBrief::id), member("title", &DueBrief::title), member("late", &DueBrief::late)};
};

// Today's plan and tomorrow's share their first seven members.
template <class Plan>
constexpr auto planDayMembers() {
  // The order of the keys does not fix the order they must appear in; the
  // MembersMayStandInAnyOrder test reads a quote whose keys come in reverse.
  return std::tuple{member("date", &Plan::date), member("free", &Plan::free),
                    member("total", &Plan::total), member("off", &Plan::off),
                    member("from", &Plan::from), member("to", &Plan::to),
                    member("items", &Plan::items)};
}

template <>
struct Members<DayBrief> {
  static constexpr auto list = planDayMembers<DayBrief>();
};

template <>
struct Members<DayPlan> {
  // tuple_cat appends due and tomorrow after the seven shared members, so DayPlan reads nine keys
  // in all.
  static constexpr auto list =
      std::tuple_cat(planDayMembers<DayPlan>(),
                     std::tuple{member("due", &DayPlan::due), member("tomorrow", &DayPlan::tomorrow)});
};

template <>
struct Members<QuoteItem> {
  static constexpr auto list = std::tuple{
      member("id", &QuoteItem::id),   member("docId", &QuoteItem::docId),
      member("text", &QuoteItem::text), member("cite", &QuoteItem::cite),
      member("src", &QuoteItem::src), member("color", &QuoteItem::color),
      member("comment", &QuoteItem::comment)};
};

template <>
struct Members<DeckInfo> {
  static constexpr auto list =
      std::tuple{member("name", &DeckInfo::name), member("total", &DeckInfo::total),
                 member("due", &DeckInfo::due), member("fresh", &DeckInfo::fresh)};
};

template <>
struct Members<CardSRS> {
  // These one-letter keys are the member names as they stand, matching the CardSRS macro in
  // snapshot_encoding.cpp.
  static constexpr auto list = std::tuple{member("i", &CardSRS::i), member("e", &CardSRS::e),
                                          member("r", &CardSRS::r), member("l", &CardSRS::l)};
};

template <>
struct Members<CardItem> {
  static constexpr auto list = std::tuple{
      member("id", &CardItem::id),       member("deck", &CardItem::deck),
      member("type", &CardItem::type),   member("front", &CardItem::front),
      member("back", &CardItem::back),   member("text", &CardItem::text),
      member("cite", &CardItem::cite),   member("due", &CardItem::due),
      member("isNew", &CardItem::isNew), member("created", &CardItem::created),
      member("hard", &CardItem::hard),   member("ai", &CardItem::ai),
      member("srs", &CardItem::srs)};
};

}  // namespace foundation::json

namespace velloquin {
namespace {

namespace json = foundation::json;
using json::Value;
using json::readValue;

// ---- The lenient levels: the snapshot itself and `learn` ----

/// A member read on its own: null or a value that does not fit leaves it absent.
template <class T>
void readLeniently(Value& value, Opt<T>& out) {
  // The reset also clears a value that an earlier repeat of the same key had set: {"v": 1, "v":
  // 2.5} leaves v absent, as ARepeatedKeyTakesItsLastValue checks.
  if (!readValue(value, out)) out.reset();
}

/// A top-level list: absent when it is no array; elements that do not fit are dropped.
template <class T>
void readList(Value& value, Opt<std::vector<T>>& out) {
  // Elements are collected into a local vector and only moved into out once the value is known to
  // be an array, so a repeated key replaces the earlier list rather than appending to it.
  std::vector<T> items;
  bool isArray = false;
  json::readLengthAsBefore(items, [&] {
    json::ElementReader<T> read;
    isArray = json::forEachElement(value, [&](Value& element) {
      // Each element is read in place into a new back slot; when the strict record read fails, the
      // slot is popped again, so a bad element leaves no trace. An element with "done": 1 in a
      // task is dropped this way.
      if (!read(element, items.emplace_back())) items.pop_back();
    });
    return isArray;
  });
  // An object, null or scalar in place of the list leaves the member absent, even when an earlier
  // repeat of the key held an array: "boards": [...] followed by "boards": null ends with no
  // boards.
  if (isArray) {
    out = std::move(items);
  } else {
    out.reset();
  }
}

void readLearn(Value& value, Opt<LearnData>& out) {
  // A fresh LearnData for every occurrence of the key, so a repeated learn replaces all of its
  // members instead of merging; cards from an earlier learn do not survive.
  LearnData learn;
  // forEachField reports whether the value was an object; the field callbacks run only for its
  // fields, and keys not listed here are skipped without being stored.
  const bool isObject = json::forEachField(value, [&](std::string_view key, Value& v) {
    if (key == "newPerDay") readLeniently(v, learn.newPerDay);
    else if (key == "newRoom") readLeniently(v, learn.newRoom);
    else if (key == "factor") readLeniently(v, learn.factor);
    else if (key == "maxDays") readLeniently(v, learn.maxDays);
    else if (key == "reviewedToday") readLeniently(v, learn.reviewedToday);
    else if (key == "streak") readLeniently(v, learn.streak);
    else if (key == "total") readLeniently(v, learn.total);
    else if (key == "decks") readList(v, learn.decks);
    else if (key == "cards") readList(v, learn.cards);
    else json::skip(v);
  });
  // A learn that is not an object, such as 5, leaves learn absent and also clears an earlier
  // object given under the same key.
  if (isObject) {
    out = std::move(learn);
  } else {
    out.reset();
  }
}

void readSnapshot(Value& root, Snapshot& s) {
  // The result of forEachField is not checked here; per the tests, a non-object top level reaches
  // the caller as read.error() with kind typeMismatch. today goes through readLeniently as a whole
  // record, so one bad member inside it leaves all of today absent.
  json::forEachField(root, [&](std::string_view key, Value& v) {
    if (key == "v") readLeniently(v, s.v);
    else if (key == "generatedAt") readLeniently(v, s.generatedAt);
    else if (key == "appVersion") readLeniently(v, s.appVersion);
    else if (key == "appliedActions") readList(v, s.appliedActions);
    else if (key == "notes") readList(v, s.notes);
    else if (key == "tasks") readList(v, s.tasks);
    else if (key == "boards") readList(v, s.boards);
    else if (key == "projects") readList(v, s.projects);
    else if (key == "papers") readList(v, s.papers);
    else if (key == "events") readList(v, s.events);
    else if (key == "learn") readLearn(v, s.learn);
    else if (key == "today") readLeniently(v, s.today);
    else if (key == "quotes") readList(v, s.quotes);
    else json::skip(v);
  });
}

}  // namespace

namespace {
// Relaxed ordering is enough because only the count is read; it orders nothing else.
std::atomic<std::uint64_t> gDecodes{0};
}  // namespace

std::uint64_t snapshotDecodeCount() { return gDecodes.load(std::memory_order_relaxed); }

foundation::Result<Snapshot, foundation::DecodingError> decodeSnapshotReportingFailure(std::string_view bytes) {
  // Counted before parsing, so failed documents count too; decodeSnapshot goes through here, so
  // each call of either function adds exactly one.
  gDecodes.fetch_add(1, std::memory_order_relaxed);
  Snapshot snapshot;
  const auto read = json::readObjectDocument(bytes, [&](Value& root) { readSnapshot(root, snapshot); });
  // A partly filled snapshot is discarded; only the whole-document error is returned.
  if (read.failed()) return read.error();
  return snapshot;
}

Opt<Snapshot> decodeSnapshot(std::string_view bytes) {
  auto decoded = decodeSnapshotReportingFailure(bytes);
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

}  // namespace velloquin
