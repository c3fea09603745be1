/*
 * Writes a Snapshot back as JSON with nlohmann::json. An optional maps to null when empty and to
 * its value otherwise; note blocks use one-letter keys; every other record's keys come from the
 * macro lists, in the same spelling the decoder's Members lists use. encodeSnapshot converts the
 * whole snapshot and dumps it as one compact string.
 */
#include "data/snapshot_encoding.hpp"

#include <nlohmann/json.hpp>

template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
  // An absent value is written as an explicit null rather than leaving the key out.
  static void to_json(json& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  // from_json maps null back to an empty optional and otherwise converts to T, which throws when
  // the type does not fit.
  static void from_json(const json& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.get<T>();
    }
  }
};

namespace velloquin {

// The keys are the member names, so each record lists its members once here.
// A note's blocks are keyed by one letter each; the other records' keys are their member names.
void to_json(nlohmann::json& j, const NoteBlock& block) {
  // The same seven one-letter keys are required by from_json below.
  j = {{"k", block.kind},     {"x", block.text},  {"l", block.level},  {"d", block.depth},
       {"c", block.checked}, {"i", block.index}, {"n", block.number}};
}

void from_json(const nlohmann::json& j, NoteBlock& block) {
  // at throws when a key is missing, so a block lacking any of the seven keys fails to convert.
  j.at("k").get_to(block.kind);
  j.at("x").get_to(block.text);
  j.at("l").get_to(block.level);
  j.at("d").get_to(block.depth);
  j.at("c").get_to(block.checked);
  j.at("i").get_to(block.index);
  j.at("n").get_to(block.number);
}
// Blocks are written from blocks.read(); reading assigns a std::vector<NoteBlock> built from the
// array.
void to_json(nlohmann::json& j, const NoteBlocks& blocks) { j = blocks.read(); }
void from_json(const nlohmann::json& j, NoteBlocks& blocks) { blocks = j.get<std::vector<NoteBlock>>(); }
// The generated from_json uses at for each member, so converting back through nlohmann needs every
// key present, null allowed for optionals.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NoteItem, id, title, type, folder, pinned, daily, icon, updatedAt, blocks)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TaskItem, id, title, boardId, project, icon, done, due, prio, doneAt, order, col,
                                   check, mine)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BoardRef, id, title, icon, main)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ProgressInfo, pct, val, target, unit)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TaskBrief, id, title, due)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SessionBrief, date, time, topic, no, room)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ProjectItem, id, title, icon, color, kind, due, progress, open, done, overdue, soon,
                                   total, next, session, papers, updatedAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PaperTarget, value, unit)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PaperSection, t, w)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PaperItem, id, title, projectId, project, icon, due, words, chars, pages, target,
                                   pct, updatedAt, sections)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(EventItem, id, ref, kind, title, start, end, allDay, color, location)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlanSlot, t, e, title, kind)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DueBrief, id, title, late)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DayBrief, date, free, total, off, from, to, items)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DayPlan, date, free, total, off, from, to, items, due, tomorrow)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(QuoteItem, id, docId, text, cite, src, color, comment)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DeckInfo, name, total, due, fresh)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CardSRS, i, e, r, l)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CardItem, id, deck, type, front, back, text, cite, due, isNew, created, hard, ai,
                                   srs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LearnData, newPerDay, newRoom, factor, maxDays, reviewedToday, streak, total, decks,
                                   cards)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Snapshot, v, generatedAt, appVersion, appliedActions, notes, tasks, boards, projects,
                                   papers, events, learn, today, quotes)

std::string encodeSnapshot(const Snapshot& snapshot) {
  return nlohmann::json(snapshot).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace velloquin
