/*
 * Draws the hero slot as a label, a large title and a line of its start and end text followed by
 * the relative time when there is one; the label and its colour depend on whether the slot has
 * begun.
 */
#include "widgets/today/now_hero.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/slot_style.hpp"
#include "widgets/today/today_lines.hpp"

namespace velloquin::today {

using ui::Font;

ui::View NowHero::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const PlanSlot& shown = self.slot;
    // The caller hands in the current slot or the next one, so the start alone decides.
    const bool running = nowMinutes(self.now) >= slotStart(shown).value_or(9999);
    const std::optional<std::string> relative = relativeText(shown, self.now);

    ui::View relativeParts;
    // Without a relative text the separating dot is left out as well.
    if (relative) relativeParts = ui::Group({ui::Text("·"), ui::Text(*relative)});
    // The start and end appear as written in the plan, with empty text for a missing one.
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
        {
            ui::Text(ui::LocalizedStringKey(running ? "JETZT" : "ALS NÄCHSTES"))
                .font(Font::system(8.5, Font::Weight::bold))
                .tracking(0.6)
                .foregroundStyle(running ? SlotStyle::color(shown.kind, p) : p.muted),
            ui::Text(shown.title.value_or(""))
                .font(Font::system(self.titleSize, Font::Weight::semibold, Font::Design::serif))
                .lineLimit(2)
                .minimumScaleFactor(0.85),
            ui::HStack(
                {.alignment = ui::VerticalAlignment::center, .spacing = 5},
                {
                    ui::Text(ui::LocalizedStringKey("%@–%@", {shown.t.value_or(""), shown.e.value_or("")}))
                        .font(Font::system(10, Font::Weight::medium, Font::Design::rounded).monospacedDigit())
                        .fixedSize(),
                    relativeParts,
                })
                .font(Font::system(10, Font::Weight::medium))
                .foregroundStyle(p.muted),
        });
  });
}

}  // namespace velloquin::today
