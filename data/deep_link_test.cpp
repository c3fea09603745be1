/*
 * Checks the exact text DeepLink produces: the host and path layout, percent-encoding of paths,
 * names and values, queries in name order, the fixed area links and the local day that calendar
 * names.
 */
#include "data/deep_link.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "data/testing/calendar_in_zone.hpp"
#include "platform/foundation/time_zone.hpp"

namespace velloquin {
namespace {

using foundation::Date;

TEST(DeepLink, MakeBuildsHostPathAndSortedQuery) {
  struct Case {
    std::string host;
    std::optional<std::string> path;
    std::map<std::string, std::string> query;
    std::string expected;
  };
  // The rows cover an empty path (a trailing slash), an empty value (kept as "name="), non-ASCII
  // text encoded as its UTF-8 bytes, and a query map given out of order that still comes out by
  // name.
  const std::vector<Case> cases = {
      {"aufgabe", "t1", {}, "velloquin://aufgabe/t1"},
      {"neu", "notiz", {}, "velloquin://neu/notiz"},
      {"projekt", "Projekt Ü 1", {}, "velloquin://projekt/Projekt%20%C3%9C%201"},
      {"arbeit", "a/b", {}, "velloquin://arbeit/a/b"},  // a "/" in an id stays a separator
      {"notiz", "50%?#", {}, "velloquin://notiz/50%25%3F%23"},
      {"notiz", "", {}, "velloquin://notiz/"},
      {"lernen", std::nullopt, {{"stapel", ""}}, "velloquin://lernen?stapel="},
      {"x", std::nullopt, {{"b", "2"}, {"a", "1"}, {"c", "3"}}, "velloquin://x?a=1&b=2&c=3"},
      {"x", std::nullopt, {{"ä", "ö"}}, "velloquin://x?%C3%A4=%C3%B6"},
  };
  for (const auto& c : cases) {
    // The expected link is streamed into the failure message so a failing row can be told apart.
    EXPECT_EQ(DeepLink::make(c.host, c.path, c.query), c.expected) << c.expected;
  }
}

TEST(DeepLink, QueryCharactersInsideValuesAndNamesAreEncoded) {
  // Unencoded, "Statistik & Methoden" would end the item at "&" and start a bogus one.
  EXPECT_EQ(DeepLink::learn("Statistik & Methoden", true),
            "velloquin://lernen?stapel=Statistik%20%26%20Methoden&start=1");
  // In values "?", "/", ":" and "@" stay literal, while "=", "+", "#" and "&" are encoded, in
  // names as in values.
  EXPECT_EQ(DeepLink::make("x", std::nullopt, {{"a=b", "1+1=2#3"}, {"q&r", "?/:@"}}),
            "velloquin://x?a%3Db=1%2B1%3D2%233&q%26r=?/:@");
}

TEST(DeepLink, LearnAddsDeckAndStartInNameOrder) {
  EXPECT_EQ(DeepLink::learn("Statistik II", true), "velloquin://lernen?stapel=Statistik%20II&start=1");
  EXPECT_EQ(DeepLink::learn("Statistik II", false), "velloquin://lernen?stapel=Statistik%20II");
  EXPECT_EQ(DeepLink::learn(std::nullopt, true), "velloquin://lernen?start=1");
  EXPECT_EQ(DeepLink::learn(std::nullopt, false), "velloquin://lernen");
  // An empty deck still adds the item; only an absent deck leaves it out.
  EXPECT_EQ(DeepLink::learn("", false), "velloquin://lernen?stapel=");
}

TEST(DeepLink, FixedAreas) {
  EXPECT_EQ(DeepLink::tasks(), "velloquin://aufgaben");
  EXPECT_EQ(DeepLink::projects(), "velloquin://projekte");
  EXPECT_EQ(DeepLink::notes(), "velloquin://notizen");
}

TEST(DeepLink, CalendarNamesTheLocalDay) {
  // The expected day below is the Berlin local day, not the UTC one.
  const testing::CalendarInZone berlin("Europe/Berlin");
  EXPECT_EQ(DeepLink::calendar(std::nullopt), "velloquin://kalender");
  // 00:15 on 8 March in Berlin is still 7 March in UTC.
  EXPECT_EQ(DeepLink::calendar(Date{1741389300}), "velloquin://kalender?datum=2025-03-08");
}

}  // namespace
}  // namespace velloquin
