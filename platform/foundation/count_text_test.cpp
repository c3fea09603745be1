/*
 * Checks German grouping of counts against fixed expected texts. The cases cover zero, single
 * digits, four-digit numbers (grouped too), negatives, and both ends of the int64 range.
 */
#include "platform/foundation/count_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace foundation {
namespace {

TEST(CountText, GroupsThousandsTheGermanWay) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      // German groups four-digit counts too.
      {1000, "1.000"},
      {1100, "1.100"},
      {1176, "1.176"},
      {12345, "12.345"},
      {123456, "123.456"},
      {1234567, "1.234.567"},
      {-1, "-1"},
      {-12000, "-12.000"},
      {std::numeric_limits<std::int64_t>::max(), "9.223.372.036.854.775.807"},
      {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
  };
  // The streamed value names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(countText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace foundation
