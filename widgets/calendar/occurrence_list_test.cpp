// The day index must find exactly what looking at every occurrence finds: items that
// only touch a span's edges, items longer than the index's short class, and spans far
// from any item.
#include "widgets/calendar/occurrence_list.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velloquin::calendar {
namespace {

using foundation::Date;

constexpr double kHour = 3600;
constexpr double kDay = 86400;

Occurrence item(double start, double length) {
  Occurrence occ;
  occ.id = "o";
  occ.title = "t";
  occ.start = Date{start};
  occ.end = Date{start + length};
  return occ;
}

std::vector<std::size_t> byLooking(const std::vector<Occurrence>& all, Date from, Date to) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].start < to && all[i].end > from) found.push_back(i);
  }
  return found;
}

TEST(OccurrenceList, TouchingFindsWhatLookingAtEveryItemFinds) {
  std::vector<Occurrence> all = {
      item(10 * kDay, kHour),                // inside day 10
      item(11 * kDay - kHour, kHour),        // ends exactly where day 11 starts
      item(11 * kDay, 30 * 60),              // starts exactly where day 11 starts
      item(9 * kDay, 2 * kDay),              // as long as the short class allows
      item(8 * kDay + 1, 2 * kDay),          // ends one second into day 10
      item(2 * kDay, 40 * kDay),             // a long item over everything
      item(10 * kDay + 5 * kHour, kHour),    // later start, earlier in the list
      item(10 * kDay, kDay),                 // all of day 10
      item(30 * kDay, 3 * kDay + 1),         // long, far away
      item(10 * kDay + 5 * kHour, kHour),    // same start as an earlier item
  };
  const OccurrenceList list(all);
  for (double day = 0; day < 45; day += 0.5) {
    for (const double length : {kDay, kHour, 1.0, 7 * kDay}) {
      const Date from{day * kDay};
      const Date to{day * kDay + length};
      EXPECT_EQ(list.touching(from, to), byLooking(all, from, to)) << day << " +" << length;
    }
  }
}

TEST(OccurrenceList, CopiesShareTheItemsAndCompareByThem) {
  const OccurrenceList list(std::vector<Occurrence>{item(0, kHour), item(kDay, kHour)});
  const OccurrenceList copy = list;
  EXPECT_EQ(&copy.items(), &list.items());
  EXPECT_EQ(copy, OccurrenceList(std::vector<Occurrence>{item(0, kHour), item(kDay, kHour)}));
  EXPECT_NE(copy, OccurrenceList(std::vector<Occurrence>{item(0, kHour)}));
  EXPECT_TRUE(OccurrenceList().empty());
  EXPECT_TRUE(OccurrenceList().touching(Date{0}, Date{kDay}).empty());
}

}  // namespace
}  // namespace velloquin::calendar
