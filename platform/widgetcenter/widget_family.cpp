/*
 * Keeps each widget family's short name, German title and point size in one table. It answers
 * lookups from that table and parses either the platform name or the short name back to a family.
 */
#include "platform/widgetcenter/widget_family.hpp"

namespace widgetkit {
namespace {
struct FamilyFacts {
  WidgetFamily family;
  std::string_view shortName;
  std::string_view title;
  Size size;
};

constexpr std::array<FamilyFacts, 4> facts{{
    {WidgetFamily::systemSmall, "small", "Klein", {170, 170}},
    {WidgetFamily::systemMedium, "medium", "Mittel", {364, 170}},
    {WidgetFamily::systemLarge, "large", "Groß", {364, 382}},
    {WidgetFamily::systemExtraLarge, "extraLarge", "Extragroß", {764, 382}},
}};

// Linear scan over the four entries; an out-of-range enumerator gets the systemSmall facts.
const FamilyFacts& factsOf(WidgetFamily family) {
  for (const auto& f : facts) {
    if (f.family == family) return f;
  }
  return facts.front();  // unreachable for valid enumerators; keeps a cast value harmless
}
}  // namespace

// The platform name comes from the ui layer, given the table's family, so an out-of-range value is
// named like systemSmall.
std::string_view familyName(WidgetFamily family) { return ui::widgetFamilyName(factsOf(family).family); }

std::string_view shortFamilyName(WidgetFamily family) { return factsOf(family).shortName; }

std::string_view familyTitle(WidgetFamily family) { return factsOf(family).title; }

std::optional<WidgetFamily> parseWidgetFamily(std::string_view text) {
  for (const auto& f : facts) {
    // The comparison is exact: different case, surrounding spaces or the German title do not
    // parse.
    if (text == ui::widgetFamilyName(f.family) || text == f.shortName) return f.family;
  }
  return std::nullopt;
}

Size displaySize(WidgetFamily family) { return factsOf(family).size; }

}  // namespace widgetkit
