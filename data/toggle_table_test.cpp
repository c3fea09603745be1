/*
 * Tests ToggleTable's map-like behaviour: sorted keys with the last of a repeated key kept,
 * lookups that miss, copies that change without touching the original, and the hash index that
 * find builds for tables of 64 or more entries, including its rebuild after changes and its first
 * build racing across threads. longTable writes entries in reverse key order, so the constructor
 * has to sort them.
 */
#include "data/toggle_table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velloquin {
namespace {

std::vector<std::string> keys(const ToggleTable& table) {
  std::vector<std::string> result;
  for (const auto& [key, toggle] : table) result.push_back(key);
  return result;
}

TEST(ToggleTable, KeepsKeysSortedAndTheLastOfARepeatedKey) {
  // "b" appears twice, and the constructor keeps its later value "b2"; keys sort bytewise, so "ab"
  // falls between "a" and "b".
  const ToggleTable table = {{"b", LocalToggle{true, 1, "b1"}},
                             {"a", LocalToggle{true, 2, "a"}},
                             {"b", LocalToggle{false, 3, "b2"}},
                             {"ab", LocalToggle{true, 4, "ab"}}};
  EXPECT_EQ(keys(table), (std::vector<std::string>{"a", "ab", "b"}));
  EXPECT_EQ(table.at("b").action, "b2");
  EXPECT_TRUE(table.contains("ab"));
  // Lookup is exact: a key with a trailing space misses.
  EXPECT_FALSE(table.contains("a "));
  EXPECT_EQ(table.find("c"), table.end());
  EXPECT_THROW((void)table.at("c"), std::out_of_range);
  EXPECT_TRUE(ToggleTable{}.empty());
  EXPECT_EQ(ToggleTable{}.find("a"), ToggleTable{}.end());
}

TEST(ToggleTable, ChangingACopyLeavesTheOriginal) {
  ToggleTable original = {{"a", LocalToggle{true, 1, "A"}}, {"c", LocalToggle{true, 3, "C"}}};
  // Each copy starts out sharing original's list; its first change through operator[] or eraseIf
  // gives it a list of its own.
  ToggleTable added = original;
  added["b"] = LocalToggle{false, 2, "B"};
  ToggleTable changed = original;
  changed["a"].value = false;
  ToggleTable pruned = original;
  pruned.eraseIf([](const auto& entry) { return entry.first == "c"; });

  EXPECT_EQ(keys(original), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(original.at("a").value);
  EXPECT_EQ(keys(added), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(changed.at("a").value);
  EXPECT_EQ(keys(pruned), (std::vector<std::string>{"a"}));
  EXPECT_NE(original, changed);
  // Equality compares the sorted entries, so the order in which entries were given does not
  // matter.
  EXPECT_EQ(original, (ToggleTable{{"c", LocalToggle{true, 3, "C"}}, {"a", LocalToggle{true, 1, "A"}}}));

  ToggleTable empty;
  // A default table has no list yet; operator[] creates one.
  empty["x"] = LocalToggle{true, 9, "X"};
  EXPECT_EQ(keys(empty), std::vector<std::string>{"x"});
}

/// A table of `count` ticks "t0" … ("t7" ticked at 7 ms, by action "a7"), shuffled as written.
ToggleTable longTable(int count) {
  std::vector<ToggleTable::value_type> entries;
  for (int i = count - 1; i >= 0; --i) {
    entries.push_back({"t" + std::to_string(i), LocalToggle{i % 2 == 0, static_cast<double>(i), "a" + std::to_string(i)}});
  }
  return ToggleTable(std::move(entries));
}

TEST(ToggleTable, ALongTableFindsEveryKeyAndNoOther) {
  // 3 and 63 stay below the index threshold of 64 and use binary search; 64 and 500 go through the
  // hash index.
  for (const int count : {3, 63, 64, 500}) {
    const ToggleTable table = longTable(count);
    for (int i = 0; i < count; ++i) {
      const auto found = table.find("t" + std::to_string(i));
      ASSERT_NE(found, table.end()) << count << ": t" << i;
      EXPECT_EQ(found->second.action, "a" + std::to_string(i)) << count;
    }
    for (const char* missing : {"t", "t-1", "u0", "", "t0 "}) EXPECT_FALSE(table.contains(missing)) << count << ": " << missing;
    EXPECT_FALSE(table.contains("t" + std::to_string(count))) << count;
  }
}

TEST(ToggleTable, ALongTableSearchedThenChangedFindsWhatItHoldsNow) {
  ToggleTable table = longTable(200);
  // At 200 entries this search builds the index that goes with the table's list.
  ASSERT_TRUE(table.contains("t150"));  // searched, so indexed
  // before shares the list and its index, so the change below must give table a fresh copy while
  // before keeps searching the old one.
  const ToggleTable before = table;
  table["t05"] = LocalToggle{true, 1, "new"};  // sorts between "t0" and "t1": every later entry moves
  table.eraseIf([](const ToggleTable::value_type& entry) { return entry.first == "t150"; });
  EXPECT_EQ(table.at("t05").action, "new");
  EXPECT_EQ(table.at("t199").action, "a199");
  EXPECT_EQ(table.at("t1").action, "a1");
  EXPECT_FALSE(table.contains("t150"));
  EXPECT_EQ(before.at("t150").action, "a150");
  EXPECT_FALSE(before.contains("t05"));

  // Changed while no copy shares it.
  ToggleTable alone = longTable(200);
  ASSERT_TRUE(alone.contains("t7"));
  // Unshared but indexed, the list moves into a fresh Shared without its index, so later finds
  // build a new index for the new positions.
  alone["t000"] = LocalToggle{false, 2, "first"};
  alone.eraseIf([](const ToggleTable::value_type& entry) { return entry.first == "t100"; });
  EXPECT_EQ(alone.at("t000").action, "first");
  EXPECT_EQ(alone.at("t7").action, "a7");
  EXPECT_EQ(alone.at("t99").action, "a99");
  EXPECT_FALSE(alone.contains("t100"));
  // 200 entries, with one added and one removed.
  EXPECT_EQ(alone.size(), 200u);
}

TEST(ToggleTable, ThreadsSearchingOneSharedTableAtOnceAgree) {
  const ToggleTable table = longTable(1000);
  std::vector<int> misses(6, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < misses.size(); ++t) {
    threads.emplace_back([&, t] {
      const ToggleTable mine = table;  // copies share the list and its index
      for (int i = 0; i < 1000; ++i) {
        // Offsetting by 97 per thread spreads the threads over different keys; the table was not
        // searched before, so their first finds race on building the one shared index.
        const auto found = mine.find("t" + std::to_string((i + static_cast<int>(t) * 97) % 1000));
        if (found == mine.end() || found->second.action != "a" + std::to_string((i + static_cast<int>(t) * 97) % 1000)) {
          ++misses[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(misses, std::vector<int>(misses.size(), 0));
}

}  // namespace
}  // namespace velloquin
