/*
 * Draws one plan slot as a row: its start in a fixed-width clock column, a bar in the slot kind's
 * colour, the title and, unless compact, the end time. Whether the slot is running or over is
 * worked out from now and decides weight and colours.
 */
#include "widgets/today/slot_row.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/slot_style.hpp"

namespace velloquin::today {

using ui::Font;

// At size 11 the column is at least 34.1 wide, and fixedSize keeps the text from being cut short
// inside it.
ui::View ClockText::body() const {
  return WithPalette([self = *this](const Palette& p) {
    return ui::Text(self.text)
        .font(Font::system(self.size, Font::Weight::medium, Font::Design::rounded).monospacedDigit())
        .foregroundStyle(self.color.value_or(p.muted))
        .lineLimit(1)
        .fixedSize()
        .frame({.minWidth = self.size * 3.1, .alignment = ui::Alignment::leading});
  });
}

ui::View SlotRow::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const PlanSlot& shown = self.slot;
    // Without a known time n is -1: over then needs an end at or below -1, so a slot with a
    // non-negative end is neither running nor over.
    const std::int64_t n = self.now ? nowMinutes(*self.now) : -1;
    // An unreadable start gives 9999, so such a slot is never shown as running once a time is
    // known.
    const std::int64_t start = slotStart(shown).value_or(9999);
    const std::int64_t end = slotEnd(shown).value_or(0);
    const bool running = start <= n && n < end;
    // Without a readable end a slot counts as over as soon as any time is known.
    const bool over = n >= end;
    // A slot gone by fades to the faint ink rather than to a lower opacity, which would
    // take its text below a readable contrast.
    const ui::Color kindColor = SlotStyle::color(shown.kind, p);
    const bool isCompact = self.compact;

    ui::View until;
    // The end appears only in full rows and only when the plan gives one.
    if (!isCompact && shown.e) {
      until = ui::Text(ui::LocalizedStringKey("bis %@", {*shown.e}))
                  .font(Font::system(9.5, Font::Weight::regular, Font::Design::rounded).monospacedDigit())
                  .foregroundStyle(p.faint)
                  .fixedSize();
    }
    // The clock text takes the kind colour while running and the faint ink once over, and
    // otherwise falls back to ClockText's muted; only the bar lowers its opacity.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                      {
                          ClockText{.text = shown.t.value_or(""),
                                    .size = isCompact ? 10.5 : 11,
                                    .color = running ? std::optional(kindColor)
                                             : over  ? std::optional(p.faint)
                                                     : std::nullopt},
                          ui::RoundedRectangle(1.5, ui::CornerStyle::continuous)
                              .fill(kindColor)
                              .frame(3, isCompact ? 14 : 16)
                              .opacity(over ? 0.45 : 1),
                          ui::Text(shown.title.value_or(""))
                              .font(Font::system(isCompact ? 11.5 : 12,
                                                 running ? Font::Weight::semibold : Font::Weight::regular))
                              .lineLimit(1)
                              .foregroundStyle(over ? p.faint : p.text),
                          ui::Spacer(0),
                          until,
                      });
  });
}

}  // namespace velloquin::today
