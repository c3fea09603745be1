#include "platform/widgetcenter/widget_family.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace widgetkit {
namespace {

TEST(WidgetFamily, EveryNameParsesBackToItsFamilyAndNoTwoFamiliesShareOne) {
  std::set<std::string_view> names;
  for (const WidgetFamily family : allWidgetFamilies) {
    SCOPED_TRACE(familyName(family));
    EXPECT_EQ(parseWidgetFamily(familyName(family)), family);
    EXPECT_EQ(parseWidgetFamily(shortFamilyName(family)), family);
    EXPECT_FALSE(familyTitle(family).empty());
    for (const std::string_view name : {familyName(family), shortFamilyName(family), familyTitle(family)}) {
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  }
  // What a user reads is no name to type.
  for (const WidgetFamily family : allWidgetFamilies) EXPECT_EQ(parseWidgetFamily(familyTitle(family)), std::nullopt);
}

// Each size step keeps one side and grows the other, as widgets are laid out on a grid:
// small is square, medium two smalls wide, large two mediums high, extra large two larges wide.
TEST(WidgetFamily, EachLargerFamilyKeepsOneSideAndGrowsTheOther) {
  const Size small = displaySize(WidgetFamily::systemSmall), medium = displaySize(WidgetFamily::systemMedium),
             large = displaySize(WidgetFamily::systemLarge),
             extraLarge = displaySize(WidgetFamily::systemExtraLarge);
  EXPECT_GT(small.width, 0);
  EXPECT_EQ(small.width, small.height);
  EXPECT_EQ(medium.height, small.height);
  EXPECT_GT(medium.width, 2 * small.width);
  EXPECT_EQ(large.width, medium.width);
  EXPECT_GT(large.height, 2 * medium.height);
  EXPECT_EQ(extraLarge.height, large.height);
  EXPECT_GT(extraLarge.width, 2 * large.width);
}

TEST(WidgetFamily, OnlyExactNamesParse) {
  for (const char* text : {"", "Small", "systemsmall", " small", "small ", "extralarge", "system", "xl"}) {
    EXPECT_EQ(parseWidgetFamily(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace widgetkit
