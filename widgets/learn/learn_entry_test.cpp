/*
 * Checks how LearnEntry::make lays the widget's local reviews over a snapshot, and how preview
 * words the return interval. Small builders make cards, reviews and a WidgetData whose snapshot is
 * always set, so every entry built through them is connected. Each test calls make at a fixed
 * moment and compares the card shown, the due and new counts, nextDue, hasCards and the day's
 * counts. Times are milliseconds since 1970, and the calendar day follows the Berlin time zone the
 * tests run in.
 */
#include "widgets/learn/learn_entry.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velloquin::learn {
namespace {

using foundation::Date;

// Wednesday 2025-03-12, 10:00 in Europe/Berlin (the tests run with TZ=Europe/Berlin).
constexpr double kNowMs = 1741770000000;
// Reviews at or after this moment count as today's. The room test puts one exactly here, which
// counts, and one a millisecond earlier, which is yesterday.
constexpr double kDayStartMs = 1741734000000;  // 00:00 that day
constexpr double kMinute = 60'000;
const Date kNow = Date::fromMilliseconds(kNowMs);

CardItem card(Text id) {
  CardItem c;
  c.id = std::move(id);
  return c;
}

// Sets isNew to false explicitly, though an absent isNew is treated the same way. A missing dueMs
// makes the scheduled card count as due since 1970.
CardItem scheduled(Text id, Opt<double> dueMs) {
  CardItem c = card(std::move(id));
  c.due = dueMs;
  c.isNew = false;
  return c;
}

// Leaves due unset. A missing createdMs sorts the card before every dated new card.
CardItem fresh(Text id, Opt<double> createdMs) {
  CardItem c = card(std::move(id));
  c.isNew = true;
  c.created = createdMs;
  return c;
}

CardItem inDeck(CardItem c, Opt<Text> deck) {
  c.deck = std::move(deck);
  return c;
}

// The action string depends only on card and grade, e.g. "a-c1-0". wasNew marks a review that
// counts against today's room for new cards.
LocalReview review(Text cardId, std::int64_t grade, double t, bool wasNew = false) {
  LocalReview r;
  r.card = std::move(cardId);
  r.g = grade;
  r.t = t;
  r.action = "a-" + r.card + "-" + std::to_string(grade);
  r.wasNew = wasNew;
  return r;
}

// Always sets a snapshot, so entries built from it are connected. The reviews go into the widget
// state, the overlay make reads besides the snapshot.
WidgetData dataWith(std::vector<CardItem> cards, std::vector<LocalReview> reviews = {},
                    LearnData learn = {}) {
  learn.cards = std::move(cards);
  Snapshot snapshot;
  snapshot.learn = std::move(learn);
  WidgetData data;
  data.snapshot = std::move(snapshot);
  data.state.reviews = std::move(reviews);
  return data;
}

// A missing name leaves the deck unset, which make treats as all decks.
LearnConfigIntent deck(Opt<Text> name) {
  LearnConfigIntent config;
  if (name) config.deck = DeckEntity{*name, std::nullopt};
  return config;
}

LearnEntry make(const WidgetData& data, Date now = kNow) {
  return LearnEntry::make(data, LearnConfigIntent(), now);
}

std::optional<std::string> shown(const LearnEntry& e) {
  return e.card ? std::optional(e.card->id) : std::nullopt;
}

// Traced: c1 is graded again at now minus 4 minutes, so it falls due at now plus 6 minutes,
// earlier than c2 at now plus 60, and nextDue takes the earlier. At now plus 6 minutes c1 is due,
// since a due time equal to now counts, and nextDue moves on to c2.
TEST(LearnEntry, AgainGradeBringsTheCardBackAfterTenMinutes) {
  const double gradedAt = kNowMs - 4 * kMinute;
  // The snapshot still calls the card new and not due; the local "again" decides.
  const WidgetData data = dataWith({fresh("c1", 1), scheduled("c2", kNowMs + 60 * kMinute)},
                                   {review("c1", 0, gradedAt, true)});

  // The again grade turns the snapshot's new card into a waiting one, so it counts neither as due
  // nor as fresh.
  const LearnEntry waiting = make(data);
  EXPECT_EQ(shown(waiting), std::nullopt);
  EXPECT_EQ(waiting.due, 0);
  EXPECT_EQ(waiting.fresh, 0);
  ASSERT_TRUE(waiting.nextDue);
  EXPECT_DOUBLE_EQ(waiting.nextDue->millisecondsSince1970(), gradedAt + 10 * kMinute);

  const LearnEntry back = make(data, Date::fromMilliseconds(gradedAt + 10 * kMinute));
  EXPECT_EQ(shown(back), "c1");
  EXPECT_EQ(back.due, 1);
  ASSERT_TRUE(back.nextDue);
  EXPECT_DOUBLE_EQ(back.nextDue->millisecondsSince1970(), kNowMs + 60 * kMinute);
}

// Any grade above again hides the card with no nextDue, since the entry does not know the host's
// next date for it. The single review, made today, raises reviewedToday from 0 to 1 and starts a
// streak of 1.
TEST(LearnEntry, CardGradedInTheWidgetWaitsForTheApplication) {
  for (std::int64_t grade : {1, 2, 3}) {
    SCOPED_TRACE(grade);
    const WidgetData data = dataWith({scheduled("c1", kNowMs - kMinute)},
                                     {review("c1", grade, kNowMs - kMinute, true)});
    const LearnEntry e = make(data);
    EXPECT_EQ(shown(e), std::nullopt);
    EXPECT_TRUE(e.hasCards);
    EXPECT_EQ(e.due, 0);
    EXPECT_EQ(e.fresh, 0);
    EXPECT_EQ(e.nextDue, std::nullopt);
    EXPECT_EQ(e.reviewedToday, 1);
    EXPECT_EQ(e.streak, 1);
  }
}

// The local review with the largest time decides, and between equal times the one listed first
// wins. An again at t, half an hour ago, is due again twenty minutes before now, so it shows the
// card, while a pass hides it. A negative time is ignored.
TEST(LearnEntry, LatestLocalReviewDecidesAndEqualTimesKeepTheFirst) {
  const double t = kNowMs - 30 * kMinute;  // an "again" at t is due again by now
  struct Case {
    const char* name;
    std::vector<LocalReview> reviews;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"same time, pass first: hidden", {review("c1", 2, t), review("c1", 0, t)}, std::nullopt},
      {"same time, again first: due", {review("c1", 0, t), review("c1", 2, t)}, "c1"},
      {"later again replaces an earlier pass", {review("c1", 3, t - 1), review("c1", 0, t)}, "c1"},
      {"earlier again after a later pass in the list", {review("c1", 3, t), review("c1", 0, t - 1)},
       std::nullopt},
      {"review before 1970 is not remembered", {review("c1", 3, -5)}, "c1"},
      {"other card's review does not touch it", {review("c9", 3, t)}, "c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(make(dataWith({scheduled("c1", kNowMs - 60 * kMinute)}, c.reviews))),
              c.expected);
  }
}

// Scheduled cards due at or before now come first, by due time, then new cards by creation time;
// both orders keep pool order on ties. A new card counts in fresh, never in due.
TEST(LearnEntry, QueueShowsDueCardsByDueTimeBeforeNewOnes) {
  struct Case {
    const char* name;
    std::vector<CardItem> cards;
    std::vector<std::string> order;  // the first card, then the counts follow
    std::int64_t due;
    std::int64_t fresh;
  };
  const std::vector<Case> cases = {
      {"earliest due first",
       {scheduled("late", kNowMs - kMinute), scheduled("early", kNowMs - 90 * kMinute)},
       {"early"}, 2, 0},
      {"equal due times keep pool order",
       {scheduled("a", kNowMs - kMinute), scheduled("b", kNowMs - kMinute)}, {"a"}, 2, 0},
      {"no due and not new counts as due since 1970",
       {scheduled("old", kNowMs - kMinute), scheduled("never", std::nullopt)}, {"never"}, 2, 0},
      {"absent isNew counts as scheduled", {card("plain")}, {"plain"}, 1, 0},
      {"new card with a past due waits behind due cards",
       {fresh("new", 5), scheduled("due", kNowMs - kMinute)}, {"due"}, 1, 1},
      {"new cards without creation time come first",
       {fresh("later", 200), fresh("undated", std::nullopt), fresh("first", 100)}, {"undated"}, 0,
       3},
      {"equal creation times keep pool order", {fresh("x", 100), fresh("y", 100)}, {"x"}, 0, 2},
      {"card due exactly now is due", {scheduled("now", kNowMs)}, {"now"}, 1, 0},
      {"card due a millisecond later waits", {scheduled("soon", kNowMs + 1)}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LearnEntry e = make(dataWith(c.cards));
    EXPECT_EQ(shown(e), c.order.empty() ? std::nullopt : std::optional(c.order.front()));
    EXPECT_EQ(e.due, c.due);
    EXPECT_EQ(e.fresh, c.fresh);
  }
}

// n29 is created at 0, earliest of the thirty, so it leads whenever any room is left. threeToday
// holds three distinct cards graded new today: gone1 once despite two reviews, gone2 at the day
// start, and gone3; gone4 was yesterday and old was not new. Default room 20 leaves 17, room 5
// leaves 2, and a room below the count, a negative room or the lowest int64 all give 0. A room of
// 1000 is cut to the 30 cards.
TEST(LearnEntry, RoomForNewCardsCountsDistinctCardsGradedNewToday) {
  std::vector<CardItem> cards;
  // Listed newest first: the card shown is the one made first, whatever the room.
  for (int i = 0; i < 30; ++i) cards.push_back(fresh("n" + std::to_string(i), 29 - i));
  const double today = kDayStartMs + kMinute;
  const std::vector<LocalReview> threeToday = {
      review("gone1", 2, today, true),  // no longer in the snapshot: still counts
      review("gone1", 0, today + 1, true),
      review("gone2", 3, kDayStartMs, true),  // exactly at the day start
      review("gone3", 3, today, true),
      review("gone4", 3, kDayStartMs - 1, true),  // yesterday
      review("old", 3, today, false),             // was not new
  };
  struct Case {
    const char* name;
    Opt<std::int64_t> newRoom;
    std::vector<LocalReview> reviews;
    std::int64_t fresh;
  };
  const std::vector<Case> cases = {
      {"default room", std::nullopt, {}, 20},
      {"default room minus three", std::nullopt, threeToday, 17},
      {"room five minus three cards", 5, threeToday, 2},
      {"room two minus three cards", 2, threeToday, 0},
      {"negative room", -4, {}, 0},
      {"lowest room does not overflow", std::numeric_limits<std::int64_t>::min(), threeToday, 0},
      {"room larger than the cards", 1000, {}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LearnData learn;
    learn.newRoom = c.newRoom;
    const LearnEntry e = make(dataWith(cards, c.reviews, learn));
    EXPECT_EQ(e.fresh, c.fresh);
    EXPECT_EQ(shown(e), c.fresh > 0 ? std::optional<std::string>("n29") : std::nullopt);
    EXPECT_EQ(e.nextDue, std::nullopt);  // new cards, taken or not, never wait for a time
  }
}

// Deck names match exactly, case included. Cards with no deck or an empty deck name fall under
// "Allgemein". Without deck records, hasCards follows whether the chosen deck has any card in the
// pool.
TEST(LearnEntry, DeckFiltersThePoolByName) {
  const std::vector<CardItem> cards = {
      inDeck(scheduled("stat", 1), "Statistik"),
      inDeck(scheduled("none", 2), std::nullopt),
      inDeck(scheduled("empty", 3), ""),
  };
  struct Case {
    Opt<Text> deck;
    std::optional<std::string> first;
    std::int64_t due;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "stat", 3},
      {"Statistik", "stat", 1},
      {"Allgemein", "none", 2},
      {"statistik", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck.value_or("(all)"));
    const LearnEntry e = LearnEntry::make(dataWith(cards), deck(c.deck), kNow);
    EXPECT_EQ(e.deck, c.deck);
    EXPECT_EQ(shown(e), c.first);
    EXPECT_EQ(e.due, c.due);
    EXPECT_EQ(e.hasCards, c.due > 0);
  }
}

// With a deck chosen, only that deck's record counts, and only with a total above zero; the
// overall total is then ignored. With all decks, the overall total or any deck's total above zero
// gives hasCards.
TEST(LearnEntry, ADeckWhoseRecordListsCardsHasCardsThoughNoneIsExported) {
  // The export carries due cards only; the deck records count all of them.
  const auto record = [](Text name, Opt<std::int64_t> total) { return DeckInfo{std::move(name), total, 0, 0}; };
  const struct {
    const char* name;
    Opt<std::int64_t> total;
    std::vector<DeckInfo> decks;
    Opt<Text> deck;
    bool hasCards;
  } cases[] = {
      {"the chosen deck lists cards", std::nullopt, {record("Datenschutzrecht", 111'111)}, "Datenschutzrecht", true},
      {"another deck lists them", std::nullopt, {record("Statistik", 40)}, "Datenschutzrecht", false},
      {"the chosen deck lists none", 40, {record("Datenschutzrecht", 0)}, "Datenschutzrecht", false},
      {"a record without a count", std::nullopt, {record("Datenschutzrecht", std::nullopt)}, "Datenschutzrecht",
       false},
      {"all decks: the whole record counts", 12, {}, std::nullopt, true},
      {"all decks: any deck counts", 0, {record("Statistik", 3)}, std::nullopt, true},
      {"all decks: nothing counted", 0, {record("Statistik", 0)}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LearnData learn;
    learn.total = c.total;
    learn.decks = c.decks;
    const LearnEntry e = LearnEntry::make(dataWith({}, {}, learn), deck(c.deck), kNow);
    EXPECT_EQ(e.hasCards, c.hasCards);
    // Only exported cards are shown and counted.
    EXPECT_FALSE(e.card);
    EXPECT_EQ(e.due + e.fresh, 0);
  }
}

// Today's local reviews add one per review, not per card: a's two and b's one count, and c's from
// yesterday does not, so 7 becomes 10. A streak of 0 becomes 1 once something is reviewed today,
// and a longer streak stays. The sum stops at the int64 maximum instead of overflowing.
TEST(LearnEntry, CountsAddTodaysLocalReviewsToTheSnapshot) {
  LearnData learn;
  learn.reviewedToday = 7;
  learn.streak = 0;
  const std::vector<LocalReview> reviews = {
      review("a", 0, kDayStartMs + kMinute), review("a", 0, kDayStartMs + 2 * kMinute),
      review("b", 3, kDayStartMs + 3 * kMinute), review("c", 3, kDayStartMs - 1)};
  const LearnEntry e = make(dataWith({}, reviews, learn));
  EXPECT_EQ(e.reviewedToday, 10);
  EXPECT_EQ(e.streak, 1);
  EXPECT_FALSE(e.hasCards);

  learn.streak = 12;
  EXPECT_EQ(make(dataWith({}, reviews, learn)).streak, 12);
  EXPECT_EQ(make(dataWith({}, {}, LearnData{})).streak, 0);

  learn.reviewedToday = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(make(dataWith({}, reviews, learn)).reviewedToday,
            std::numeric_limits<std::int64_t>::max());
}

// The stored reveal id turns the entry over only when it names the first card of the queue. With
// no card it never does.
TEST(LearnEntry, RevealedOnlyForTheFirstCardOfTheQueue) {
  WidgetData data = dataWith({scheduled("first", 1), scheduled("second", 2)});
  data.state.reveal = "second";
  EXPECT_FALSE(make(data).revealed);
  data.state.reveal = "first";
  EXPECT_TRUE(make(data).revealed);

  WidgetData noCards = dataWith({});
  noCards.state.reveal = "first";
  EXPECT_FALSE(make(noCards).revealed);
}

// Without a snapshot the entry is not connected and keeps its defaults. An empty snapshot already
// counts as connected. factor and maxDays are taken from the learn data when it gives them.
TEST(LearnEntry, DefaultsWithoutSnapshotOrLearnData) {
  WidgetData none;
  const LearnEntry e = make(none);
  EXPECT_EQ(e.date, kNow);
  EXPECT_FALSE(e.connected);
  EXPECT_FALSE(e.hasCards);
  EXPECT_FALSE(e.card);
  EXPECT_EQ(e.reviewedToday, 0);
  EXPECT_DOUBLE_EQ(e.factor, 1);
  EXPECT_DOUBLE_EQ(e.maxDays, 365);

  WidgetData empty;
  empty.snapshot = Snapshot{};
  EXPECT_TRUE(make(empty).connected);
  EXPECT_FALSE(make(empty).hasCards);

  LearnData learn;
  learn.factor = 1.5;
  learn.maxDays = 30;
  const LearnEntry tuned = make(dataWith({}, {}, learn));
  EXPECT_DOUBLE_EQ(tuned.factor, 1.5);
  EXPECT_DOUBLE_EQ(tuned.maxDays, 30);
}

// Traced through baseDays: mature has interval 10 and default ease 2.5, so grade 1 gives 12 days,
// grade 2 gives 25, and grade 3 gives 2.5 × 1.3 × 10 = 32.5. The factor multiplies before the cap:
// 12 × 1.5 = 18, while 48.75 is cut to 20, and 3250 is cut to 400 days, worded in years. With
// repetitions 0, grades other than 2 and 3 give half a day. Any grade up to 0 gives ten minutes.
TEST(LearnPreview, IntervalByRepetitionsGradeFactorAndCap) {
  struct Case {
    const char* name;
    Opt<CardSRS> srs;
    double factor;
    double maxDays;
    std::int64_t grade;
    const char* expected;
  };
  // CardSRS fields in order: interval, ease, repetitions, then one these tests leave unset.
  const CardSRS second{std::nullopt, std::nullopt, 1, std::nullopt};
  const CardSRS mature{10, std::nullopt, 5, std::nullopt};  // i 10, default ease 2.5
  const CardSRS easy{10, 2.0, 3, std::nullopt};
  // Repetitions of -3 pass both fixed steps, so grade 2 gives 2.0 × 4 = 8 days.
  const CardSRS negative{4, 2.0, -3, std::nullopt};
  const std::vector<Case> cases = {
      {"first repetition, grade 1: half a day", std::nullopt, 1, 365, 1, "12 Std."},
      {"first repetition, grade 2", std::nullopt, 1, 365, 2, "1 T."},
      {"first repetition, grade 3", std::nullopt, 1, 365, 3, "4 T."},
      {"first repetition, unknown grade", std::nullopt, 1, 365, 7, "12 Std."},
      {"second repetition, grade 1", second, 1, 365, 1, "2 T."},  // 1.5 rounds away from zero
      {"second repetition, grade 2", second, 1, 365, 2, "3 T."},
      {"second repetition, grade 3", second, 1, 365, 3, "7 T."},
      {"mature, grade 1: interval times 1.2", mature, 1, 365, 1, "12 T."},
      {"mature, grade 2: default ease 2.5", mature, 1, 365, 2, "25 T."},
      {"mature, grade 3: 32.5 days", mature, 1, 365, 3, "1 Mon."},
      {"own ease, grade 2", easy, 1, 365, 2, "20 T."},
      {"own ease, grade 3", easy, 1, 365, 3, "26 T."},
      {"own ease, other grade like grade 3", easy, 1, 365, 9, "26 T."},
      {"factor", mature, 1.5, 365, 1, "18 T."},
      {"factor beyond the cap", mature, 1.5, 20, 3, "20 T."},
      {"exactly at the cap", easy, 1, 26, 3, "26 T."},
      {"cap in years", mature, 100, 400, 3, "1,1 J."},
      {"negative repetitions use the growth rule", negative, 1, 365, 2, "8 T."},
      {"again", mature, 1, 365, 0, "10 Min."},
      {"below again", mature, 1, 365, -2, "10 Min."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LearnEntry e;
    e.card = card("c");
    e.card->srs = c.srs;
    e.factor = c.factor;
    e.maxDays = c.maxDays;
    EXPECT_EQ(e.preview(c.grade), c.expected);
  }
  EXPECT_EQ(LearnEntry{}.preview(3), "10 Min.");
}

}  // namespace
}  // namespace velloquin::learn
