// What the Learn widget shows at one moment: the next card of the queue, whether it is
// turned over, what is left for today, and when the next waiting card falls due.
//
// The host application schedules the cards; the entry only lays the widget's own recent
// gradings (the overlay) over the snapshot, so a graded card leaves at once, or comes
// back ten minutes after an "again" grade.
//
//   LearnEntry e = LearnEntry::make(data, config, foundation::Date::now());
//   if (e.card) button.caption = e.preview(3);  // "4 T."
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "data/widget_data.hpp"
#include "intents/learn_config_intent.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin::learn {

struct LearnEntry {
  foundation::Date date;
  /// The configured deck's name; absent for all decks.
  std::optional<std::string> deck;
  /// The first card of the queue.
  std::optional<CardItem> card;
  bool revealed = false;
  /// Cards due now, all of them.
  std::int64_t due = 0;
  /// New cards admitted today, never more than the room left.
  std::int64_t fresh = 0;
  std::int64_t reviewedToday = 0;
  std::int64_t streak = 0;
  /// The earliest moment a waiting card falls due.
  std::optional<foundation::Date> nextDue;
  double factor = 1;
  double maxDays = 365;
  bool connected = false;
  /// Without a snapshot: why, in German.
  std::string diagnosis = {};
  /// The deck (or all decks) holds at least one card in the snapshot, exported or only
  /// counted in its record.
  bool hasCards = false;

  static LearnEntry make(const WidgetData& data, const LearnConfigIntent& config,
                         foundation::Date now);

  /// When the shown card would come back after this grade (0 is "again"), worded short.
  std::string preview(std::int64_t grade) const;
};

}  // namespace velloquin::learn
