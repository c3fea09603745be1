/*
 * Builds the row of accent link chips that open the organiser's create screens for a note, a task
 * and, only when wide, an appointment. chip lays a symbol and a localised label side by side on a
 * soft accent capsule, with colours taken from the palette inside WithPalette. body places the
 * chips six points apart.
 */
#include "widgets/continue/quick_actions.hpp"

#include "data/deep_link.hpp"
#include "design/components.hpp"

namespace velloquin::continue_ {

using ui::Font;

ui::View QuickActions::chip(const std::string& symbol, const char* text, const std::string& url) {
  // The closure captures copies of symbol and url; text is captured as a bare pointer, so it needs
  // storage that lasts as long as the view, as the literals in body do.
  return WithPalette([symbol, text, url](const Palette& p) {
    return ui::Link(url, ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 3},
                                    {
                                        ui::Image(symbol).font(Font::system(9.5, Font::Weight::semibold)),
                                        ui::Text(ui::LocalizedStringKey(text))
                                            .font(Font::system(10, Font::Weight::semibold)),
                                    })
                             .foregroundStyle(p.accent)
                             .padding({.top = 4, .leading = 8, .bottom = 4, .trailing = 8})
                             .background(ui::Capsule(ui::CornerStyle::continuous).fill(p.accentSoft)));
  });
}

ui::View QuickActions::body() const {
  // When wide is false the third slot holds an EmptyView, so only the note and task chips show.
  return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6},
                    {
                        chip("note.text.badge.plus", "Notiz", DeepLink::make("neu", "notiz", {})),
                        chip("checklist", "ToDo", DeepLink::make("neu", "aufgabe", {})),
                        wide ? chip("calendar.badge.plus", "Termin", DeepLink::make("neu", "termin", {}))
                             : ui::EmptyView(),
                    });
}

}  // namespace velloquin::continue_
