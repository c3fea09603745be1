// Draws every shared component on one extra-large sheet, in light and dark, full colour
// and accented, so a person can look at them together:
//
//   build/bench/component_sheet /tmp/sheet   # writes sheet-<scheme>-<mode>.png and .json
#include <filesystem>
#include <iostream>
#include <string>

#include "design/components.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/ui.hpp"

using namespace velloquin;
using ui::Font;

namespace {

// Builds one view that holds every shared component, many with edge-case inputs: progress values
// of 0.001, above 1 and absent, an empty project icon, a malformed due date, overlong titles and
// pill texts, and counts in the thousands.
ui::View sheet(foundation::Date now) {
  // Every tint comes from the Palette passed to this closure, such as p.accent, p.danger and
  // p.prio(1), not from fixed colours; `now` is captured by value for the DueText row.
  return WidgetShell([now](const Palette& p) {
    // Rows from top to bottom: header, pills, check circles with rings and icons, progress bars,
    // hairline, more-rows beside a narrow header, due texts, then empty and not-connected states
    // in fixed frames.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8}, {
      WidgetHeader{.symbol = "checklist", .title = "ToDos mit einem langen Titel der nicht passt", .trailing = ui::Group({CountPill{.value = 1234}, AddLink{.url = "velloquin://aufgabe?neu=1"}})},
      ui::HStack({.spacing = 6}, {CountPill{.value = 0}, CountPill{.value = 7, .tint = p.accent}, Pill{.text = "3 fällig", .tint = p.danger}, Pill{.text = "neu"}, Pill{.text = "ein sehr langer Pill-Text der gekürzt wird"}}),
      ui::HStack({.spacing = 8}, {CheckCircle{.done = false, .size = 15}, CheckCircle{.done = false, .size = 15, .ring = p.prio(1)}, CheckCircle{.done = true, .size = 15}, CheckCircle{.done = true, .size = 24},
          ProgressRing{.value = 0.001, .lineWidth = 5, .center = ui::Text("0%").font(Font::system(9))}.body().frame(40, 40),
          ProgressRing{.value = 0.42, .lineWidth = 5, .tint = p.accent, .center = numericTransition(ui::Text("42%").font(Font::system(9, Font::Weight::semibold)))}.body().frame(40, 40),
          ProgressRing{.value = 1.7, .lineWidth = 5}.body().frame(40, 40),
          ProgressRing{.value = std::nullopt, .lineWidth = 5}.body().frame(40, 40),
          ProjectIcon{.icon = "📚", .size = 40}, ProjectIcon{.icon = "", .size = 26, .tint = colorFromHex("#4A90C8")},
          Dot{.color = p.danger, .size = 6}, Dot{.color = *colorFromHex("6F8F4F"), .size = 3.5}}),
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, {
        ProgressBar{.value = 0.05, .height = 6}.body().frame({.width = 60}),
        ProgressBar{.value = 0.5, .height = 6}.body().frame({.width = 60}),
        ProgressBar{.value = 1.2, .tint = p.ok, .height = 6}.body().frame({.width = 60}),
        ProgressBar{.value = 0.3, .height = 4},
      }),
      Hairline{},
      ui::HStack({.spacing = 16}, {MoreRows{.count = 3}, MoreRows{.count = 1100, .inApp = true},
          WidgetHeader{.symbol = "rectangle.on.rectangle.angled", .title = "Datenschutzrecht"}.body().frame({.width = 110})}),
      ui::HStack({.spacing = 8}, {
        DueText{.due = "2025-03-06", .now = now, .size = 10}, DueText{.due = "2025-03-07", .now = now, .size = 10},
        DueText{.due = "2025-03-08", .now = now, .size = 10}, DueText{.due = "2025-03-14", .now = now, .size = 10},
        DueText{.due = "kaputt", .now = now, .size = 10}, ui::Text("Ende ohne Zeilenlimit, sehr langer Text der abgeschnitten wird")}),
      ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 8}, {
        EmptyState{.symbol = "calendar", .title = "Keine Termine", .message = "In den nächsten 30 Tagen steht nichts an.", .compact = true}.body().frame(150, 90),
        EmptyState{.symbol = "sun.max", .title = "Mein Tag", .message = "Öffne in Velloquin einmal den Kalender – dann erscheint hier dein Tag.", .compact = false}.body().frame(170, 110),
        NotConnected{.compact = true}.body().frame(150, 120),
        NotConnected{.compact = false}.body().frame(170, 150),
      }),
    });
  });
}

}  // namespace

// Renders the sheet for the two schemes, each in full colour and accented, and writes a PNG and a
// JSON rendering of each: eight files in all.
int main(int argc, char** argv) {
  // Uses the first argument, or the current directory; create_directories also makes missing
  // parents, and it throws if it cannot.
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);
  // With a fixed instant every run draws the same sheet; the DueText dates then fall on the day
  // before, the same day, the next day and one week later.
  const foundation::Date now{1741338000};  // 2025-03-07 09:00 UTC
  // Failed writes are counted rather than ending the run, so the remaining files are still tried.
  int failures = 0;
  for (auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    for (auto mode : {ui::WidgetRenderingMode::fullColor, ui::WidgetRenderingMode::accented}) {
      ui::RenderOptions o;
      // Only the scheme and the rendering mode change between the four passes; size, family and
      // corner radius stay fixed.
      o.size = {764, 382};
      o.family = ui::WidgetFamily::systemExtraLarge;
      o.colorScheme = scheme;
      o.renderingMode = mode;
      o.cornerRadius = 20;
      // Each combination is laid out once, and both output formats below use that one layout.
      const auto widget = ui::layoutWidget(sheet(now), o);
      // For example, the dark scheme with accented mode gives "sheet-dark-accented".
      const std::string name = std::string("sheet-") + (scheme == ui::ColorScheme::dark ? "dark" : "light") + "-" +
                               (mode == ui::WidgetRenderingMode::fullColor ? "full" : "accented");
      for (const char* ext : {".png", ".json"}) {
        // Prints the returned error and counts it; the loop goes on to the next extension.
        if (const auto written = ui::writeRendering(widget, o, folder / (name + ext)); written.failed()) {
          std::cerr << written.error() << "\n";
          ++failures;
        }
      }
    }
  }
  // Exits with 1 if any of the eight writes failed and 0 otherwise.
  return failures == 0 ? 0 : 1;
}
