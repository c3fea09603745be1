/*
 * Lays out a centred column of symbol, title and optional message in colours from the palette. The
 * compact flag sets every font size and the spacing. The column then stretches to all the width
 * and height it is offered, so the content sits in the middle of that space.
 */
#include "design/components/empty_state.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View EmptyState::body() const {
  // The struct is captured by value, so the palette closure keeps its own copy of the fields.
  return WithPalette([self = *this](const Palette& p) {
    const bool small = self.compact;
    // Stays an empty view when there is no message, so the stack draws only symbol and title.
    ui::View messageLine;
    if (self.message) {
      messageLine = ui::Text(*self.message)
                    .font(Font::system(small ? 10 : 11))
                    .foregroundStyle(p.muted)
                    .multilineTextAlignment(ui::TextAlignment::center)
                    .lineLimit(3);
    }
    // Compact uses symbol 18, title 12.5, message 10 and spacing 4; otherwise the sizes are 22,
    // 14, 11 and 6. The title sets no colour of its own and inherits one.
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = small ? 4.0 : 6.0},
                      {
                          ui::Image(self.symbol)
                              .font(Font::system(small ? 18 : 22))
                              .foregroundStyle(p.accent.opacity(0.85))
                              .widgetAccentable(),
                          ui::Text(self.title)
                              .font(Font::system(small ? 12.5 : 14, Font::Weight::semibold,
                                                 Font::Design::serif))
                              .multilineTextAlignment(ui::TextAlignment::center)
                              .lineLimit(2),
                          messageLine,
                      })
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity});
  });
}

}  // namespace velloquin
