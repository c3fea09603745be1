/*
 * Implements the two derived values of the snapshot records and the std::hash specialisations
 * declared alongside them. Each hash is made by a fresh Hasher that folds the listed members in
 * order. Optionals contribute their presence before their value, and vectors their length before
 * their elements. Each list names only members that the defaulted == compares, so equal records
 * hash alike.
 */
#include "data/snapshot.hpp"

#include <string>
#include <vector>

namespace velloquin {

Opt<double> ProjectItem::fraction() const {
  // pct takes precedence even when done and open are present, and the result is not clamped. For
  // example, pct 45 gives 0.45 and pct 150 gives 1.5.
  if (progress && progress->pct) return static_cast<double>(*progress->pct) / 100.0;
  // Sum in floating point: counts near the 64-bit limit must not overflow.
  const double d = static_cast<double>(done.value_or(0));
  const double o = static_cast<double>(open.value_or(0));
  // The >= 1 test rules out 0/0. For example, done 3 and open 1 give 0.75, while both absent or
  // both zero give nullopt.
  if (d + o >= 1) return d / (d + o);
  return std::nullopt;
}

double PaperItem::current() const {
  const auto amount = [](const auto& v) { return v ? static_cast<double>(*v) : 0.0; };
  // Unit "words" reads words and "chars" reads chars. Any other unit, no unit or no target reads
  // pages, so target unit "chars" with chars absent gives 0 even when pages is set.
  if (target && target->unit) {
    if (*target->unit == "words") return amount(words);
    if (*target->unit == "chars") return amount(chars);
  }
  return amount(pages);
}

}  // namespace velloquin

namespace {

// Folds member hashes in order; presence of optional members counts, so an absent member
// and a present default value hash apart.
class Hasher {
 public:
  // The fold expression adds the arguments left to right. Because state_ starts at 0 and each hash
  // uses a new Hasher, the result depends only on the members and their order.
  template <typename... Members>
  std::size_t of(const Members&... members) {
    (add(members), ...);
    return state_;
  }

 private:
  // This follows the hash_combine pattern. Adding the constant and the shifted state makes the
  // result depend on the order in which members arrive.
  void mix(std::size_t h) { state_ ^= h + 0x9E3779B97F4A7C15ULL + (state_ << 6) + (state_ >> 2); }

  template <typename T>
  void add(const T& value) {
    mix(std::hash<T>{}(value));
  }
  template <typename T>
  void add(const std::optional<T>& value) {
    // An absent value mixes 0 alone, while a present one mixes 1 and then the value, so nullopt
    // and an optional holding 0 hash apart.
    mix(value.has_value());
    if (value) add(*value);
  }
  template <typename T>
  void add(const std::vector<T>& values) {
    // Mixing the length first keeps adjacent lists apart. For example, members [x],[] and [],[x]
    // fold different sequences.
    mix(values.size());
    for (const T& v : values) add(v);
  }

  std::size_t state_ = 0;
};

}  // namespace

// Defines operator() for each specialisation declared in snapshot.hpp. The arguments name members
// of r, the record being hashed.
#define VELLOQUIN_DEFINE_HASH(Type, ...)                                             \
  std::size_t std::hash<velloquin::Type>::operator()(const velloquin::Type& r) const \
      noexcept {                                                                     \
    return Hasher().of(__VA_ARGS__);                                                 \
  }

// Members whose types have their own specialisation here, such as blocks in NoteItem or srs in
// CardItem, are hashed through those definitions via add.
VELLOQUIN_DEFINE_HASH(NoteBlock, r.kind, r.text, r.level, r.depth, r.checked, r.index, r.number)
// Equal blocks may be written as different texts: hashed as records, as they compare.
VELLOQUIN_DEFINE_HASH(NoteBlocks, r.read())
VELLOQUIN_DEFINE_HASH(NoteItem, r.id, r.title, r.type, r.folder, r.pinned, r.daily, r.icon,
                      r.updatedAt, r.blocks)
VELLOQUIN_DEFINE_HASH(TaskItem, r.id, r.title, r.boardId, r.project, r.icon, r.done, r.due, r.prio,
                      r.doneAt, r.order, r.col, r.check, r.mine)
VELLOQUIN_DEFINE_HASH(BoardRef, r.id, r.title, r.icon, r.main)
VELLOQUIN_DEFINE_HASH(ProgressInfo, r.pct, r.val, r.target, r.unit)
VELLOQUIN_DEFINE_HASH(TaskBrief, r.id, r.title, r.due)
VELLOQUIN_DEFINE_HASH(SessionBrief, r.date, r.time, r.topic, r.no, r.room)
VELLOQUIN_DEFINE_HASH(ProjectItem, r.id, r.title, r.icon, r.color, r.kind, r.due, r.progress,
                      r.open, r.done, r.overdue, r.soon, r.total, r.next, r.session, r.papers,
                      r.updatedAt)
VELLOQUIN_DEFINE_HASH(PaperTarget, r.value, r.unit)
VELLOQUIN_DEFINE_HASH(PaperSection, r.t, r.w)
VELLOQUIN_DEFINE_HASH(PaperItem, r.id, r.title, r.projectId, r.project, r.icon, r.due, r.words,
                      r.chars, r.pages, r.target, r.pct, r.updatedAt, r.sections)
VELLOQUIN_DEFINE_HASH(EventItem, r.id, r.ref, r.kind, r.title, r.start, r.end, r.allDay, r.color,
                      r.location)
VELLOQUIN_DEFINE_HASH(PlanSlot, r.t, r.e, r.title, r.kind)
VELLOQUIN_DEFINE_HASH(DueBrief, r.id, r.title, r.late)
VELLOQUIN_DEFINE_HASH(DayBrief, r.date, r.free, r.total, r.off, r.from, r.to, r.items)
VELLOQUIN_DEFINE_HASH(DayPlan, r.date, r.free, r.total, r.off, r.from, r.to, r.items, r.due,
                      r.tomorrow)
VELLOQUIN_DEFINE_HASH(QuoteItem, r.id, r.docId, r.text, r.cite, r.src, r.color, r.comment)
VELLOQUIN_DEFINE_HASH(DeckInfo, r.name, r.total, r.due, r.fresh)
VELLOQUIN_DEFINE_HASH(CardSRS, r.i, r.e, r.r, r.l)
VELLOQUIN_DEFINE_HASH(CardItem, r.id, r.deck, r.type, r.front, r.back, r.text, r.cite, r.due,
                      r.isNew, r.created, r.hard, r.ai, r.srs)
VELLOQUIN_DEFINE_HASH(LearnData, r.newPerDay, r.newRoom, r.factor, r.maxDays, r.reviewedToday,
                      r.streak, r.total, r.decks, r.cards)
