#include "widgets/learn/learn_entry.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/date_kit.hpp"

namespace velloquin::learn {
namespace {

constexpr double kAgainDelayMs = 600'000;  // an "again" card returns after ten minutes
constexpr std::int64_t kDefaultNewRoom = 20;
constexpr const char* kDefaultDeck = "Allgemein";

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::string deckName(const CardItem& card) {
  return card.deck && !card.deck->empty() ? *card.deck : kDefaultDeck;
}

// Of several local gradings of one card the latest counts; of two with the same time the
// earlier in the list stays.
std::map<std::string, const LocalReview*> latestReviews(const std::vector<LocalReview>& reviews) {
  std::map<std::string, const LocalReview*> latest;
  for (const LocalReview& review : reviews) {
    auto found = latest.find(review.card);
    if (found == latest.end()) {
      if (review.t > -1) latest.emplace(review.card, &review);
    } else if (review.t > found->second->t) {
      found->second = &review;
    }
  }
  return latest;
}

/// The snapshot's deck records count cards the export left out (none due, say): the deck
/// (or, without a choice, any deck or the whole record) lists at least one.
bool recordListsCards(const LearnData* learn, const std::optional<std::string>& deck) {
  if (!learn) return false;
  if (!deck && learn->total.value_or(0) >= 1) return true;
  for (const DeckInfo& info : learn->decks.value_or(std::vector<DeckInfo>{})) {
    if ((!deck || info.name == *deck) && info.total.value_or(0) >= 1) return true;
  }
  return false;
}

struct DueCard {
  const CardItem* card;
  double dueMs;
};

/// The cards of the chosen deck, or all cards without a choice.
std::vector<const CardItem*> cardsOfDeck(const LearnData* learn, const std::optional<std::string>& deck) {
  std::vector<const CardItem*> pool;
  if (learn && learn->cards) {
    for (const CardItem& card : *learn->cards) {
      if (!deck || deckName(card) == *deck) pool.push_back(&card);
    }
  }
  return pool;
}

/// The cards due now, the new cards, and when the next card not yet due will be.
struct CardQueues {
  std::vector<DueCard> dueCards;
  std::vector<const CardItem*> newCards;
  std::optional<double> earliestLaterMs;
};

CardQueues queueCards(const std::vector<const CardItem*>& pool,
                      const std::map<std::string, const LocalReview*>& latest, double nowMs) {
  CardQueues queues;
  auto& [dueCards, newCards, earliestLaterMs] = queues;
  for (const CardItem* card : pool) {
    double effectiveDueMs = 0;
    const auto review = latest.find(card->id);
    if (review != latest.end()) {
      // Graded in the widget: hidden until the host application applies the grade,
      // except an "again" that asks for the card once more shortly.
      if (review->second->g >= 1) continue;
      effectiveDueMs = review->second->t + kAgainDelayMs;
    } else if (card->isNew.value_or(false)) {
      newCards.push_back(card);
      continue;
    } else {
      effectiveDueMs = card->due.value_or(0);
    }
    if (effectiveDueMs <= nowMs) {
      dueCards.push_back({card, effectiveDueMs});
    } else if (!earliestLaterMs || effectiveDueMs < *earliestLaterMs) {
      earliestLaterMs = effectiveDueMs;
    }
  }
  return queues;
}

/// What was graded in the widget since `dayStartMs`: how many gradings, and which new
/// cards.
struct TodaysReviews {
  std::set<std::string> newToday;
  std::int64_t reviewsToday = 0;
};

TodaysReviews todaysReviews(const std::vector<LocalReview>& reviews, double dayStartMs) {
  TodaysReviews today;
  for (const LocalReview& review : reviews) {
    if (review.t < dayStartMs) continue;
    ++today.reviewsToday;
    if (review.wasNew) today.newToday.insert(review.card);
  }
  return today;
}

/// Of the due cards the one longest due, and of the new cards the one made first, at the
/// front (the first of equals in the list); the new cards cut to as many as `room` allows.
/// Only the front card is shown, and the rest only counted, so nothing else is ordered.
void orderQueues(std::vector<DueCard>& dueCards, std::vector<const CardItem*>& newCards, std::int64_t room) {
  if (!newCards.empty()) {
    const auto first = std::min_element(newCards.begin(), newCards.end(), [](const CardItem* a, const CardItem* b) {
      return a->created.value_or(0) < b->created.value_or(0);
    });
    std::rotate(newCards.begin(), first, first + 1);
  }
  if (static_cast<std::uint64_t>(newCards.size()) > static_cast<std::uint64_t>(room)) {
    newCards.resize(static_cast<std::size_t>(room));
  }
  if (!dueCards.empty()) {
    const auto first = std::min_element(dueCards.begin(), dueCards.end(),
                                        [](const DueCard& a, const DueCard& b) { return a.dueMs < b.dueMs; });
    std::rotate(dueCards.begin(), first, first + 1);
  }
}

}  // namespace

LearnEntry LearnEntry::make(const WidgetData& data, const LearnConfigIntent& config,
                            foundation::Date now) {
  const LearnData* learn = data.snapshot && data.snapshot->learn ? &*data.snapshot->learn : nullptr;
  const std::optional<DeckEntity> chosen = config.deck.value();
  const std::optional<std::string> deck = chosen ? std::optional(chosen->id) : std::nullopt;

  const std::vector<const CardItem*> pool = cardsOfDeck(learn, deck);

  const double nowMs = now.millisecondsSince1970();
  const double dayStartMs = DateKit::calendar().startOfDay(now).millisecondsSince1970();
  const auto latest = latestReviews(data.state.reviews);

  CardQueues queues = queueCards(pool, latest, nowMs);

  // New cards graded today use up the day's room once each, in whatever deck.
  const auto [newToday, reviewsToday] = todaysReviews(data.state.reviews, dayStartMs);
  const std::int64_t room = std::max<std::int64_t>(
      0, saturatingSub(learn && learn->newRoom ? *learn->newRoom : kDefaultNewRoom,
                       static_cast<std::int64_t>(newToday.size())));
  orderQueues(queues.dueCards, queues.newCards, room);
  const auto& [dueCards, newCards, earliestLaterMs] = queues;

  LearnEntry entry;
  entry.date = now;
  entry.deck = deck;
  if (!dueCards.empty()) {
    entry.card = *dueCards.front().card;
  } else if (!newCards.empty()) {
    entry.card = *newCards.front();
  }
  entry.revealed = entry.card && data.state.reveal == entry.card->id;
  entry.due = static_cast<std::int64_t>(dueCards.size());
  entry.fresh = static_cast<std::int64_t>(newCards.size());
  const std::int64_t snapshotReviewed = learn && learn->reviewedToday ? *learn->reviewedToday : 0;
  entry.reviewedToday = saturatingAdd(snapshotReviewed, reviewsToday);
  const std::int64_t snapshotStreak = learn && learn->streak ? *learn->streak : 0;
  entry.streak = std::max<std::int64_t>(snapshotStreak, reviewsToday > 0 ? 1 : 0);
  if (earliestLaterMs) entry.nextDue = foundation::Date::fromMilliseconds(*earliestLaterMs);
  entry.factor = learn && learn->factor ? *learn->factor : 1.0;
  entry.maxDays = learn && learn->maxDays ? *learn->maxDays : 365.0;
  entry.connected = data.snapshot.has_value();
  entry.diagnosis = data.diagnosis;
  entry.hasCards = !pool.empty() || recordListsCards(learn, entry.deck);
  return entry;
}

namespace {

// Rough days until the card returns, as the host application will schedule it: fixed
// steps for the first two repetitions, then growth from the current interval and ease.
double baseDays(const CardSRS& srs, std::int64_t grade) {
  const std::int64_t repetitions = srs.r.value_or(0);
  const double interval = srs.i.value_or(0);
  const double ease = srs.e.value_or(2.5);
  if (repetitions == 0) {
    switch (grade) {
      case 2: return 1;
      case 3: return 4;
      default: return 0.5;
    }
  }
  if (repetitions == 1) {
    switch (grade) {
      case 2: return 3;
      case 3: return 7;
      default: return 1.5;
    }
  }
  switch (grade) {
    case 1: return interval * 1.2;
    case 2: return ease * interval;
    default: return (ease * 1.3) * interval;
  }
}

}  // namespace

std::string LearnEntry::preview(std::int64_t grade) const {
  if (!card || grade <= 0) return "10 Min.";
  double days = baseDays(card->srs.value_or(CardSRS{}), grade) * factor;
  if (!(days < maxDays)) days = maxDays;
  return DateKit::interval(days);
}

}  // namespace velloquin::learn
