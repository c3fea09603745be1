/*
 * Renders one WorkItem as a tappable row: a kind symbol, the title and, when detailed, a muted
 * detail line and a whole percentage on the right. percent turns the item's fraction into a
 * rounded whole number and refuses values outside the 64-bit range. body fills the optional detail
 * and share views first, then wraps the whole row in the link from workItemURL.
 */
#include "widgets/continue/recent_row.hpp"

#include <cmath>

#include "design/components.hpp"
#include "widgets/continue/work_item_link.hpp"

namespace velloquin::continue_ {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

// Example: 0.625 gives 62.5, which llround turns into 63.
std::optional<std::int64_t> RecentRow::percent(double fraction) {
  const double hundredfold = fraction * 100;
  // Beyond this range (or NaN) the rounding has no defined whole result.
  if (!(std::fabs(hundredfold) < 9.0e18)) return std::nullopt;
  return std::llround(hundredfold);
}

ui::View RecentRow::body() const {
  // The row is copied into the closure, so rendering does not depend on this object.
  return WithPalette([self = *this](const Palette& p) {
    const WorkItem& shown = self.item;
    ui::View detail;
    ui::View share;
    if (self.detailed) {
      // A present context wins even when it is an empty string, as a paper's empty project is;
      // lastHeading is used only when context is absent.
      if (const auto& line = shown.context ? shown.context : shown.lastHeading) {
        detail = ui::Text(*line).font(Font::system(9.5)).foregroundStyle(p.muted).lineLimit(1);
      }
      if (shown.fraction) {
        // A fraction that percent rejects leaves share empty, so no percentage shows.
        if (const auto value = percent(*shown.fraction)) {
          share = keyText(ui::Text(ui::LocalizedStringKey("%lld %", {*value}))
                              .font(Font::system(9.5, Font::Weight::medium, Font::Design::rounded)
                                        .monospacedDigit())
                              .foregroundStyle(p.muted));
        }
      }
    }
    // When not detailed, detail and share stay default-constructed views in their slots.
    return ui::Link(
        workItemURL(shown),
        ui::HStack({.alignment = VerticalAlignment::center, .spacing = 7},
                   {
                       ui::Image(shown.isPaper ? "doc.richtext" : "note.text")
                           .font(Font::system(10.5, Font::Weight::medium))
                           .foregroundStyle(p.accent)
                           .frame({.width = 14}),
                       ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                                  {
                                      ui::Text(shown.title)
                                          .font(Font::system(11.5, Font::Weight::medium))
                                          .lineLimit(1),
                                      detail,
                                  }),
                       ui::Spacer(2),
                       share,
                   }));
  });
}

}  // namespace velloquin::continue_
