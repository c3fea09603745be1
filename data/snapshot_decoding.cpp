#include "data/snapshot_decoding.hpp"

#include <cstdint>
#include <utility>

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

template <>
struct JSONDecodable<velloquin::DayPlanLite> {
  static Decoded<velloquin::DayPlanLite> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DayPlanLite r;
    r.date = c.decodeIfPresent<Text>("date");
    r.free = c.decodeIfPresent<Int>("free");
    r.total = c.decodeIfPresent<Int>("total");
    r.off = c.decodeIfPresent<bool>("off");
    r.from = c.decodeIfPresent<Text>("from");
    r.to = c.decodeIfPresent<Text>("to");
    r.items = c.decodeIfPresent<std::vector<velloquin::PlanSlot>>("items");
    return c.finish(std::move(r));
  }
};

template <>
struct JSONDecodable<velloquin::DayPlan> {
  static Decoded<velloquin::DayPlan> decode(const DecodingValue& value) {
    KeyedDecodingContainer c(value);
    velloquin::DayPlan r;
    r.date = c.decodeIfPresent<Text>("date");
    r.free = c.decodeIfPresent<Int>("free");
    r.total = c.decodeIfPresent<Int>("total");
    r.off = c.decodeIfPresent<bool>("off");
    r.from = c.decodeIfPresent<Text>("from");
    r.to = c.decodeIfPresent<Text>("to");
    r.items = c.decodeIfPresent<std::vector<velloquin::PlanSlot>>("items");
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
using foundation::KeyedDecodingContainer;
using Int = std::int64_t;

/// The lenient list: absent unless the member is an array; elements that fail (null
/// included) are dropped, the others keep their order.
template <typename T>
Opt<std::vector<T>> lossy(const KeyedDecodingContainer& object, std::string_view key) {
  const auto list = object.value().member(key);
  if (!list || !list->json().is_array()) return std::nullopt;
  std::vector<T> elements;
  elements.reserve(list->json().size());
  for (std::size_t i = 0; i < list->json().size(); ++i) {
    auto decoded = foundation::JSONDecodable<T>::decode(list->element(i));
    if (decoded) elements.push_back(std::move(decoded).value());
  }
  return elements;
}

/// `learn` is read member by member and cannot fail once it is an object.
LearnData decodeLearn(const DecodingValue& value) {
  const KeyedDecodingContainer c(value);
  LearnData r;
  r.newPerDay = c.decodeIfPresentLeniently<Int>("newPerDay");
  r.newRoom = c.decodeIfPresentLeniently<Int>("newRoom");
  r.factor = c.decodeIfPresentLeniently<double>("factor");
  r.maxDays = c.decodeIfPresentLeniently<double>("maxDays");
  r.reviewedToday = c.decodeIfPresentLeniently<Int>("reviewedToday");
  r.streak = c.decodeIfPresentLeniently<Int>("streak");
  r.total = c.decodeIfPresentLeniently<Int>("total");
  r.decks = lossy<DeckInfo>(c, "decks");
  r.cards = lossy<CardItem>(c, "cards");
  return r;
}

foundation::Decoded<Snapshot> decodeDocument(const DecodingValue& root) {
  const KeyedDecodingContainer c(root);
  if (c.failed()) return *c.error();
  Snapshot s;
  s.v = c.decodeIfPresentLeniently<Int>("v");
  s.generatedAt = c.decodeIfPresentLeniently<double>("generatedAt");
  s.appVersion = c.decodeIfPresentLeniently<Text>("appVersion");
  s.appliedActions = lossy<Text>(c, "appliedActions");
  s.notes = lossy<NoteItem>(c, "notes");
  s.tasks = lossy<TaskItem>(c, "tasks");
  s.boards = lossy<BoardRef>(c, "boards");
  s.projects = lossy<ProjectItem>(c, "projects");
  s.papers = lossy<PaperItem>(c, "papers");
  s.events = lossy<EventItem>(c, "events");
  if (const auto learn = root.member("learn"); learn && learn->json().is_object()) {
    s.learn = decodeLearn(*learn);
  }
  s.today = c.decodeIfPresentLeniently<DayPlan>("today");
  s.quotes = lossy<QuoteItem>(c, "quotes");
  return s;
}

}  // namespace

foundation::Decoded<Snapshot> decodeSnapshotReportingFailure(std::string_view bytes) {
  auto document = foundation::JSONDecoder::parse(bytes);
  if (!document) return document.error();
  return decodeDocument(DecodingValue(document.value()));
}

Opt<Snapshot> decodeSnapshot(std::string_view bytes) {
  auto decoded = decodeSnapshotReportingFailure(bytes);
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

}  // namespace velloquin
