#include "data/toggle_table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velloquin {
namespace {

std::vector<std::string> keys(const ToggleTable& table) {
  std::vector<std::string> result;
  for (const auto& [key, toggle] : table) result.push_back(key);
  return result;
}

TEST(ToggleTable, KeepsKeysSortedAndTheLastOfARepeatedKey) {
  const ToggleTable table = {{"b", LocalToggle{true, 1, "b1"}},
                             {"a", LocalToggle{true, 2, "a"}},
                             {"b", LocalToggle{false, 3, "b2"}},
                             {"ab", LocalToggle{true, 4, "ab"}}};
  EXPECT_EQ(keys(table), (std::vector<std::string>{"a", "ab", "b"}));
  EXPECT_EQ(table.at("b").action, "b2");
  EXPECT_TRUE(table.contains("ab"));
  EXPECT_FALSE(table.contains("a "));
  EXPECT_EQ(table.find("c"), table.end());
  EXPECT_THROW((void)table.at("c"), std::out_of_range);
  EXPECT_TRUE(ToggleTable{}.empty());
  EXPECT_EQ(ToggleTable{}.find("a"), ToggleTable{}.end());
}

TEST(ToggleTable, ChangingACopyLeavesTheOriginal) {
  ToggleTable original = {{"a", LocalToggle{true, 1, "A"}}, {"c", LocalToggle{true, 3, "C"}}};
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
  EXPECT_EQ(original, (ToggleTable{{"c", LocalToggle{true, 3, "C"}}, {"a", LocalToggle{true, 1, "A"}}}));

  ToggleTable empty;
  empty["x"] = LocalToggle{true, 9, "X"};
  EXPECT_EQ(keys(empty), std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace velloquin
