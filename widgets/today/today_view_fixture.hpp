// Shared set-up of the Today widget's view tests: plans and slots made in a line, the
// layout dump of an entry or a single block, and a fixed Wednesday to draw them on.
//
//   using namespace velloquin::today_test;
//   const json d = dumpOf(TodayEntry{.date = wednesday(), .plan = plan({slot("9:00", "10:00", "A")})},
//                         WidgetFamily::systemMedium);
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/palette.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/widget_views.hpp"
#include "widgets/today/today_widget_view.hpp"

namespace velloquin::today::fixture {

using nlohmann::json;
using widgetkit::WidgetFamily;
namespace vt = velloquin::testing;

inline constexpr std::string_view kKind = "VelloquinHeute";

inline const Palette light = Palette::make(ui::ColorScheme::light, ui::WidgetRenderingMode::fullColor);

using testing::hex;

inline PlanSlot slot(std::string t, std::string e, std::string title, std::string kind = "event") {
  return PlanSlot{std::move(t), std::move(e), std::move(title), std::move(kind)};
}

inline DayPlan plan(std::vector<PlanSlot> slots, std::vector<DueBrief> due = {}) {
  DayPlan p;
  p.date = "2025-03-12";
  p.from = "9:00";
  p.to = "17:00";
  p.off = false;
  p.items = std::move(slots);
  if (!due.empty()) p.due = std::move(due);
  return p;
}

inline json dumpOf(const TodayEntry& entry, WidgetFamily family) {
  return vt::layOut(TodayWidgetView{entry}, vt::renderOptions(kKind, family, entry.date)).dump;
}

inline json dumpOf(const ui::View& view, foundation::Date now) {
  return vt::layOut(view.frame({.maxWidth = ui::infinity,
                                .maxHeight = ui::infinity,
                                .alignment = ui::Alignment::topLeading}),
                    vt::renderOptions(kKind, WidgetFamily::systemMedium, now))
      .dump;
}

inline const auto wednesday = [] { return berlin("2025-03-12T10:30"); };

}  // namespace velloquin::today::fixture
