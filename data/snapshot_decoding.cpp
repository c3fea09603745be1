#include "data/snapshot_decoding.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

using velloquin::Text;
using Int = std::int64_t;

// Strict records: members in declaration order; a required member that is missing or
// null, or any member of the wrong form, fails the record.

template <>
struct JSONDecodable<velloquin::NoteBlock> {
  static Decoded<velloquin::NoteBlock> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::NoteBlock r;
    r.k = c.decode<Text>("k");
    r.x = c.decodeIfPresent<Text>("x");
    r.l = c.decodeIfPresent<Int>("l");
    r.d = c.decodeIfPresent<Int>("d");
    r.c = c.decodeIfPresent<bool>("c");
    r.i = c.decodeIfPresent<Int>("i");
    r.n = c.decodeIfPresent<Int>("n");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::NoteItem> {
  static Decoded<velloquin::NoteItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::NoteItem r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.type = c.decodeIfPresent<Text>("type");
    r.folder = c.decodeIfPresent<Text>("folder");
    r.pinned = c.decodeIfPresent<bool>("pinned");
    r.daily = c.decodeIfPresent<Text>("daily");
    r.icon = c.decodeIfPresent<Text>("icon");
    r.updatedAt = c.decodeIfPresent<double>("updatedAt");
    r.blocks = c.decodeIfPresent<std::vector<velloquin::NoteBlock>>("blocks");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::TaskItem> {
  static Decoded<velloquin::TaskItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::TaskItem r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.boardId = c.decodeIfPresent<Text>("boardId");
    r.project = c.decodeIfPresent<Text>("project");
    r.icon = c.decodeIfPresent<Text>("icon");
    r.done = c.decodeIfPresent<bool>("done");
    r.due = c.decodeIfPresent<Text>("due");
    r.prio = c.decodeIfPresent<Int>("prio");
    r.doneAt = c.decodeIfPresent<double>("doneAt");
    r.order = c.decodeIfPresent<double>("order");
    r.col = c.decodeIfPresent<Text>("col");
    r.check = c.decodeIfPresent<std::vector<Int>>("check");
    r.mine = c.decodeIfPresent<bool>("mine");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::BoardRef> {
  static Decoded<velloquin::BoardRef> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::BoardRef r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.icon = c.decodeIfPresent<Text>("icon");
    r.main = c.decodeIfPresent<bool>("main");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::ProgressInfo> {
  static Decoded<velloquin::ProgressInfo> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::ProgressInfo r;
    r.pct = c.decodeIfPresent<Int>("pct");
    r.val = c.decodeIfPresent<double>("val");
    r.target = c.decodeIfPresent<double>("target");
    r.unit = c.decodeIfPresent<Text>("unit");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::TaskBrief> {
  static Decoded<velloquin::TaskBrief> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::TaskBrief r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.due = c.decodeIfPresent<Text>("due");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::SessionBrief> {
  static Decoded<velloquin::SessionBrief> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::SessionBrief r;
    r.date = c.decode<Text>("date");
    r.time = c.decodeIfPresent<Text>("time");
    r.topic = c.decodeIfPresent<Text>("topic");
    r.no = c.decodeIfPresent<Text>("no");
    r.room = c.decodeIfPresent<Text>("room");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::ProjectItem> {
  static Decoded<velloquin::ProjectItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::ProjectItem r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.icon = c.decodeIfPresent<Text>("icon");
    r.color = c.decodeIfPresent<Text>("color");
    r.kind = c.decodeIfPresent<Text>("kind");
    r.due = c.decodeIfPresent<Text>("due");
    r.progress = c.decodeIfPresent<velloquin::ProgressInfo>("progress");
    r.open = c.decodeIfPresent<Int>("open");
    r.done = c.decodeIfPresent<Int>("done");
    r.overdue = c.decodeIfPresent<Int>("overdue");
    r.soon = c.decodeIfPresent<Int>("soon");
    r.total = c.decodeIfPresent<Int>("total");
    r.next = c.decodeIfPresent<std::vector<velloquin::TaskBrief>>("next");
    r.session = c.decodeIfPresent<velloquin::SessionBrief>("session");
    r.papers = c.decodeIfPresent<Int>("papers");
    r.updatedAt = c.decodeIfPresent<double>("updatedAt");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::PaperTarget> {
  static Decoded<velloquin::PaperTarget> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::PaperTarget r;
    r.value = c.decodeIfPresent<double>("value");
    r.unit = c.decodeIfPresent<Text>("unit");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::PaperSection> {
  static Decoded<velloquin::PaperSection> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::PaperSection r;
    r.t = c.decodeIfPresent<Text>("t");
    r.w = c.decodeIfPresent<Int>("w");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::PaperItem> {
  static Decoded<velloquin::PaperItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::PaperItem r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.projectId = c.decodeIfPresent<Text>("projectId");
    r.project = c.decodeIfPresent<Text>("project");
    r.icon = c.decodeIfPresent<Text>("icon");
    r.due = c.decodeIfPresent<Text>("due");
    r.words = c.decodeIfPresent<Int>("words");
    r.chars = c.decodeIfPresent<Int>("chars");
    r.pages = c.decodeIfPresent<double>("pages");
    r.target = c.decodeIfPresent<velloquin::PaperTarget>("target");
    r.pct = c.decodeIfPresent<Int>("pct");
    r.updatedAt = c.decodeIfPresent<double>("updatedAt");
    r.sections = c.decodeIfPresent<std::vector<velloquin::PaperSection>>("sections");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::EventItem> {
  static Decoded<velloquin::EventItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::EventItem r;
    r.id = c.decode<Text>("id");
    r.ref = c.decodeIfPresent<Text>("ref");
    r.kind = c.decodeIfPresent<Text>("kind");
    r.title = c.decodeIfPresent<Text>("title");
    r.start = c.decode<Text>("start");
    r.end = c.decodeIfPresent<Text>("end");
    r.allDay = c.decodeIfPresent<bool>("allDay");
    r.color = c.decodeIfPresent<Text>("color");
    r.location = c.decodeIfPresent<Text>("location");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::PlanSlot> {
  static Decoded<velloquin::PlanSlot> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::PlanSlot r;
    r.t = c.decodeIfPresent<Text>("t");
    r.e = c.decodeIfPresent<Text>("e");
    r.title = c.decodeIfPresent<Text>("title");
    r.kind = c.decodeIfPresent<Text>("kind");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::DueBrief> {
  static Decoded<velloquin::DueBrief> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DueBrief r;
    r.id = c.decode<Text>("id");
    r.title = c.decodeIfPresent<Text>("title");
    r.late = c.decodeIfPresent<bool>("late");
    return c.finish(std::move(r));
  }
};

// Today's plan and tomorrow's share their first seven members, in the same order.
template <class Plan>
void decodePlanDay(KeyedDecodingContainer& c, Plan& r) {
    r.date = c.decodeIfPresent<Text>("date");
    r.free = c.decodeIfPresent<Int>("free");
    r.total = c.decodeIfPresent<Int>("total");
    r.off = c.decodeIfPresent<bool>("off");
    r.from = c.decodeIfPresent<Text>("from");
    r.to = c.decodeIfPresent<Text>("to");
    r.items = c.decodeIfPresent<std::vector<velloquin::PlanSlot>>("items");
}

template <>
struct JSONDecodable<velloquin::DayPlanLite> {
  static Decoded<velloquin::DayPlanLite> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DayPlanLite r;
    decodePlanDay(c, r);
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::DayPlan> {
  static Decoded<velloquin::DayPlan> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DayPlan r;
    decodePlanDay(c, r);
    r.due = c.decodeIfPresent<std::vector<velloquin::DueBrief>>("due");
    r.tomorrow = c.decodeIfPresent<velloquin::DayPlanLite>("tomorrow");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::QuoteItem> {
  static Decoded<velloquin::QuoteItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::QuoteItem r;
    r.id = c.decode<Text>("id");
    r.docId = c.decodeIfPresent<Text>("docId");
    r.text = c.decodeIfPresent<Text>("text");
    r.cite = c.decodeIfPresent<Text>("cite");
    r.src = c.decodeIfPresent<Text>("src");
    r.color = c.decodeIfPresent<Text>("color");
    r.comment = c.decodeIfPresent<Text>("comment");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::DeckInfo> {
  static Decoded<velloquin::DeckInfo> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DeckInfo r;
    r.name = c.decode<Text>("name");
    r.total = c.decodeIfPresent<Int>("total");
    r.due = c.decodeIfPresent<Int>("due");
    r.fresh = c.decodeIfPresent<Int>("fresh");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::CardSRS> {
  static Decoded<velloquin::CardSRS> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::CardSRS r;
    r.i = c.decodeIfPresent<double>("i");
    r.e = c.decodeIfPresent<double>("e");
    r.r = c.decodeIfPresent<Int>("r");
    r.l = c.decodeIfPresent<Int>("l");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::CardItem> {
  static Decoded<velloquin::CardItem> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::CardItem r;
    r.id = c.decode<Text>("id");
    r.deck = c.decodeIfPresent<Text>("deck");
    r.type = c.decodeIfPresent<Text>("type");
    r.front = c.decodeIfPresent<Text>("front");
    r.back = c.decodeIfPresent<Text>("back");
    r.text = c.decodeIfPresent<Text>("text");
    r.cite = c.decodeIfPresent<Text>("cite");
    r.due = c.decodeIfPresent<double>("due");
    r.isNew = c.decodeIfPresent<bool>("isNew");
    r.created = c.decodeIfPresent<double>("created");
    r.hard = c.decodeIfPresent<bool>("hard");
    r.ai = c.decodeIfPresent<bool>("ai");
    r.srs = c.decodeIfPresent<velloquin::CardSRS>("srs");
    return c.finish(std::move(r));
  }
};

}  // namespace foundation

namespace velloquin {
namespace {

using foundation::DecodingValue;
using foundation::JSONDocument;
using Int = std::int64_t;

// The document is read as a stream: the long lists are never held as a whole JSON tree.
// Each list element, `today` and each scalar member is collected into a small document
// on its own, decoded by the record rules above and dropped; `learn` and the lists are
// walked event by event. Values under keys no record lists are skipped unread.

/// What a value is read as: a member of `Snapshot` or of `LearnData`, or nothing.
enum class Slot : std::uint8_t {
  ignored,
  v, generatedAt, appVersion, appliedActions, notes, tasks, boards, projects, papers, events,
  learn, today, quotes,
  newPerDay, newRoom, factor, maxDays, reviewedToday, streak, total, decks, cards,
};

struct SlotKey {
  std::string_view key;
  Slot slot;
};

constexpr SlotKey kSnapshotKeys[] = {
    {"v", Slot::v},           {"generatedAt", Slot::generatedAt}, {"appVersion", Slot::appVersion},
    {"appliedActions", Slot::appliedActions}, {"notes", Slot::notes}, {"tasks", Slot::tasks},
    {"boards", Slot::boards}, {"projects", Slot::projects},       {"papers", Slot::papers},
    {"events", Slot::events}, {"learn", Slot::learn},             {"today", Slot::today},
    {"quotes", Slot::quotes},
};

constexpr SlotKey kLearnKeys[] = {
    {"newPerDay", Slot::newPerDay},       {"newRoom", Slot::newRoom}, {"factor", Slot::factor},
    {"maxDays", Slot::maxDays},           {"reviewedToday", Slot::reviewedToday},
    {"streak", Slot::streak},             {"total", Slot::total},     {"decks", Slot::decks},
    {"cards", Slot::cards},
};

template <std::size_t N>
Slot slotFor(const SlotKey (&keys)[N], std::string_view key) {
  for (const SlotKey& k : keys) {
    if (k.key == key) return k.slot;
  }
  return Slot::ignored;
}

bool isLenientList(Slot slot) {
  switch (slot) {
    case Slot::appliedActions: case Slot::notes: case Slot::tasks: case Slot::boards:
    case Slot::projects: case Slot::papers: case Slot::events: case Slot::quotes:
    case Slot::decks: case Slot::cards:
      return true;
    default:
      return false;
  }
}

/// A member decoded on its own: null or any failure leaves it absent.
template <typename T>
Opt<T> leniently(const DecodingValue& value) {
  if (value.isNull()) return std::nullopt;
  auto decoded = foundation::JSONDecodable<T>::decode(value);
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

/// An element of a lenient list: kept when it decodes, dropped otherwise (null included).
template <typename T>
void append(Opt<std::vector<T>>& list, const DecodingValue& element) {
  auto decoded = foundation::JSONDecodable<T>::decode(element);
  if (decoded) list->push_back(std::move(decoded).value());
}

class SnapshotReader final : public foundation::JSONEvents {
 public:
  /// The snapshot once the whole text has been read without fault.
  foundation::Decoded<Snapshot> result() && {
    if (rootType_) return topLevelMismatch(*rootType_);
    return std::move(snapshot_);
  }

  void null() override { scalar(JSONDocument::Type::null, [](auto& b) { b.null(); }); }
  void boolean(bool value) override {
    scalar(JSONDocument::Type::boolean, [&](auto& b) { b.boolean(value); });
  }
  void integer(std::int64_t value) override {
    scalar(JSONDocument::Type::integer, [&](auto& b) { b.integer(value); });
  }
  void unsignedInteger(std::uint64_t value) override {
    scalar(JSONDocument::Type::unsignedInteger, [&](auto& b) { b.unsignedInteger(value); });
  }
  void floating(double value) override {
    scalar(JSONDocument::Type::floating, [&](auto& b) { b.floating(value); });
  }
  void string(std::string_view value) override {
    scalar(JSONDocument::Type::string, [&](auto& b) { b.string(value); });
  }
  void startObject() override { start(JSONDocument::Type::object); }
  void startArray() override { start(JSONDocument::Type::array); }
  void endObject() override { end(JSONDocument::Type::object); }
  void endArray() override { end(JSONDocument::Type::array); }

  void key(std::string_view key) override {
    if (skipDepth_ > 0) return;
    if (capturing_) {
      piece_.key(key);
      return;
    }
    next_ = open_.back().learn ? slotFor(kLearnKeys, key) : slotFor(kSnapshotKeys, key);
  }

 private:
  // A container whose members or elements this reader takes one by one: the snapshot
  // object, the `learn` object or a lenient list.
  struct Open {
    bool learn = false;
    Slot list = Slot::ignored;  // the list whose elements these are
  };

  template <typename Add>
  void scalar(JSONDocument::Type type, Add add) {
    if (skipDepth_ > 0) return;
    if (capturing_) {
      add(piece_);
      if (piece_.complete()) finishPiece();
      return;
    }
    if (atTop_) {
      atTop_ = false;
      rootType_ = type;
      return;
    }
    const Slot slot = takeSlot();
    if (slot == Slot::ignored) return;
    if (!inList() && (slot == Slot::learn || isLenientList(slot))) {
      setAbsent(slot);
      return;
    }
    piece_.clear();
    add(piece_);
    decodePiece(slot);
  }

  void start(JSONDocument::Type type) {
    if (skipDepth_ > 0) {
      ++skipDepth_;
      return;
    }
    if (capturing_) {
      open(piece_, type);
      return;
    }
    const bool object = type == JSONDocument::Type::object;
    if (atTop_) {
      atTop_ = false;
      if (object) {
        open_.push_back({});
      } else {
        rootType_ = type;
        skipDepth_ = 1;
      }
      return;
    }
    const Slot slot = takeSlot();
    if (slot == Slot::ignored) {
      skipDepth_ = 1;
    } else if (!inList() && slot == Slot::learn) {
      if (object) {
        snapshot_.learn.emplace();
        open_.push_back({true, Slot::ignored});
      } else {
        setAbsent(slot);
        skipDepth_ = 1;
      }
    } else if (!inList() && isLenientList(slot)) {
      if (object) {
        setAbsent(slot);
        skipDepth_ = 1;
      } else {
        startList(slot);
        open_.push_back({false, slot});
      }
    } else {
      piece_.clear();
      capturing_ = true;
      pieceSlot_ = slot;
      open(piece_, type);
    }
  }

  void end(JSONDocument::Type type) {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return;
    }
    if (capturing_) {
      if (type == JSONDocument::Type::object) {
        piece_.endObject();
      } else {
        piece_.endArray();
      }
      if (piece_.complete()) finishPiece();
      return;
    }
    open_.pop_back();
    next_ = Slot::ignored;
  }

  static void open(JSONDocument::Builder& builder, JSONDocument::Type type) {
    if (type == JSONDocument::Type::object) {
      builder.startObject();
    } else {
      builder.startArray();
    }
  }

  /// Whether the value that starts now is an element of a lenient list.
  bool inList() const { return open_.back().list != Slot::ignored; }

  /// The slot of the value that starts now: the element of the open list, or the member
  /// named by the last key.
  Slot takeSlot() {
    const Open& open = open_.back();
    if (open.list != Slot::ignored) return open.list;
    return std::exchange(next_, Slot::ignored);
  }

  void finishPiece() {
    capturing_ = false;
    decodePiece(pieceSlot_);
  }

  /// Decodes the collected value as `slot`: a member, or an element of the open list.
  void decodePiece(Slot slot) {
    const DecodingValue value(piece_.document());
    Snapshot& s = snapshot_;
    switch (slot) {
      case Slot::v: s.v = leniently<Int>(value); break;
      case Slot::generatedAt: s.generatedAt = leniently<double>(value); break;
      case Slot::appVersion: s.appVersion = leniently<Text>(value); break;
      case Slot::today: s.today = leniently<DayPlan>(value); break;
      case Slot::appliedActions: append(s.appliedActions, value); break;
      case Slot::notes: append(s.notes, value); break;
      case Slot::tasks: append(s.tasks, value); break;
      case Slot::boards: append(s.boards, value); break;
      case Slot::projects: append(s.projects, value); break;
      case Slot::papers: append(s.papers, value); break;
      case Slot::events: append(s.events, value); break;
      case Slot::quotes: append(s.quotes, value); break;
      case Slot::newPerDay: s.learn->newPerDay = leniently<Int>(value); break;
      case Slot::newRoom: s.learn->newRoom = leniently<Int>(value); break;
      case Slot::factor: s.learn->factor = leniently<double>(value); break;
      case Slot::maxDays: s.learn->maxDays = leniently<double>(value); break;
      case Slot::reviewedToday: s.learn->reviewedToday = leniently<Int>(value); break;
      case Slot::streak: s.learn->streak = leniently<Int>(value); break;
      case Slot::total: s.learn->total = leniently<Int>(value); break;
      case Slot::decks: append(s.learn->decks, value); break;
      case Slot::cards: append(s.learn->cards, value); break;
      case Slot::learn: case Slot::ignored: break;
    }
  }

  /// A list member that is an array: present and empty so far, replacing an earlier
  /// occurrence of the key, as the last occurrence counts.
  void startList(Slot slot) {
    Snapshot& s = snapshot_;
    switch (slot) {
      case Slot::appliedActions: s.appliedActions.emplace(); break;
      case Slot::notes: s.notes.emplace(); break;
      case Slot::tasks: s.tasks.emplace(); break;
      case Slot::boards: s.boards.emplace(); break;
      case Slot::projects: s.projects.emplace(); break;
      case Slot::papers: s.papers.emplace(); break;
      case Slot::events: s.events.emplace(); break;
      case Slot::quotes: s.quotes.emplace(); break;
      case Slot::decks: s.learn->decks.emplace(); break;
      case Slot::cards: s.learn->cards.emplace(); break;
      default: break;
    }
  }

  /// A list member that is no array, or `learn` that is no object.
  void setAbsent(Slot slot) {
    Snapshot& s = snapshot_;
    switch (slot) {
      case Slot::appliedActions: s.appliedActions.reset(); break;
      case Slot::notes: s.notes.reset(); break;
      case Slot::tasks: s.tasks.reset(); break;
      case Slot::boards: s.boards.reset(); break;
      case Slot::projects: s.projects.reset(); break;
      case Slot::papers: s.papers.reset(); break;
      case Slot::events: s.events.reset(); break;
      case Slot::quotes: s.quotes.reset(); break;
      case Slot::decks: s.learn->decks.reset(); break;
      case Slot::cards: s.learn->cards.reset(); break;
      case Slot::learn: s.learn.reset(); break;
      default: break;
    }
  }

  /// The failure of a top level that is no object; its text names only the JSON type.
  static foundation::DecodingError topLevelMismatch(JSONDocument::Type type) {
    JSONDocument::Builder standIn;
    switch (type) {
      case JSONDocument::Type::array: standIn.startArray(); standIn.endArray(); break;
      case JSONDocument::Type::string: standIn.string({}); break;
      case JSONDocument::Type::boolean: standIn.boolean(false); break;
      case JSONDocument::Type::integer: standIn.integer(0); break;
      case JSONDocument::Type::unsignedInteger: standIn.unsignedInteger(0); break;
      case JSONDocument::Type::floating: standIn.floating(0); break;
      default: standIn.null(); break;
    }
    const foundation::KeyedDecodingContainer c{DecodingValue(standIn.document())};
    return *c.error();
  }

  Snapshot snapshot_;
  bool atTop_ = true;
  std::optional<JSONDocument::Type> rootType_;  // set when the top level is no object
  std::vector<Open> open_;
  Slot next_ = Slot::ignored;
  std::size_t skipDepth_ = 0;  // > 0 inside a value that is read past
  bool capturing_ = false;     // collecting a container value into piece_
  Slot pieceSlot_ = Slot::ignored;
  JSONDocument::Builder piece_;
};

}  // namespace

foundation::Decoded<Snapshot> decodeSnapshotReportingFailure(std::string_view bytes) {
  SnapshotReader reader;
  if (auto error = foundation::JSONDecoder::read(bytes, reader)) return *std::move(error);
  return std::move(reader).result();
}

Opt<Snapshot> decodeSnapshot(std::string_view bytes) {
  auto decoded = decodeSnapshotReportingFailure(bytes);
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

}  // namespace velloquin
