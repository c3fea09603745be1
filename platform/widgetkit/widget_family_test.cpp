/*
 * Checks, for each of the four widget families, its full and short names, its display size, and
 * that parseWidgetFamily reads both names back, then checks that parsing accepts only those exact
 * strings.
 */
#include "platform/widgetkit/widget_family.hpp"

#include <gtest/gtest.h>

namespace widgetkit {
namespace {

struct FamilyCase {
  WidgetFamily family;
  const char* name;
  const char* shortName;
  Size size;
};

TEST(WidgetFamily, NamesAndSizesOfEveryFamily) {
  // Small and medium share the height 170, medium and large share the width 364, and large and
  // extra large share the height 382.
  const FamilyCase cases[] = {
      {WidgetFamily::systemSmall, "systemSmall", "small", {170, 170}},
      {WidgetFamily::systemMedium, "systemMedium", "medium", {364, 170}},
      {WidgetFamily::systemLarge, "systemLarge", "large", {364, 382}},
      {WidgetFamily::systemExtraLarge, "systemExtraLarge", "extraLarge", {764, 382}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(familyName(c.family), c.name);
    EXPECT_EQ(shortFamilyName(c.family), c.shortName);
    EXPECT_EQ(displaySize(c.family), c.size);
    EXPECT_EQ(parseWidgetFamily(c.name), c.family);
    EXPECT_EQ(parseWidgetFamily(c.shortName), c.family);
  }
}

TEST(WidgetFamily, OnlyExactNamesParse) {
  // Wrong case, surrounding spaces, partial or abbreviated names and the empty string all give
  // nullopt.
  for (const char* text : {"", "Small", "systemsmall", " small", "small ", "extralarge", "system", "xl"}) {
    EXPECT_EQ(parseWidgetFamily(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace widgetkit
