/*
 * Draws a widget section's header row: the symbol and title in the palette's accent, both marked
 * accentable, then a spacer and the caller's trailing view. The header is copied into the palette
 * closure.
 */
#include "design/components/widget_header.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

namespace {

// Only space, tab and newline split words, so an empty title also counts as one word and may
// shrink.
bool oneWord(const std::string& title) { return title.find_first_of(" \t\n") == std::string::npos; }

}  // namespace

ui::View WidgetHeader::body() const {
  return WithPalette([self = *this](const Palette& p) {
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 5},
                      {
                          ui::Image(self.symbol)
                              .font(Font::system(10.5, Font::Weight::semibold))
                              .foregroundStyle(p.accent)
                              .widgetAccentable(),
                          ui::Text(self.title)
                              .font(Font::system(11, Font::Weight::semibold))
                              .foregroundStyle(p.accent)
                              .lineLimit(1)
                              // Cut, one word says nothing; a little smaller it stays whole.
                              .minimumScaleFactor(oneWord(self.title) ? 0.8 : 1)
                              .widgetAccentable(),
                          ui::Spacer(4),
                          self.trailing,
                      });
  });
}

}  // namespace velloquin
