#include "widgets/project/stat_tile.hpp"

#include "design/components.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin::project {

using ui::Font;

ui::View StatTile::body() const {
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                    {
                        numericTransition(ui::Text(value)
                                              .font(Font::system(20, Font::Weight::medium, Font::Design::serif))
                                              .foregroundStyle(tint.value_or(p.text))
                                              .lineLimit(1)
                                              .minimumScaleFactor(0.7)),
                        ui::Text(label)
                            .font(Font::system(9.5, Font::Weight::medium))
                            .foregroundStyle(p.muted)
                            // Too long for a quarter of the widget at this size ("Tage bis Abgabe"):
                            // a second line keeps it as large as its neighbours.
                            .lineLimit(2),
                    })
      // Every tile of a row takes the row's height and starts at its top, so a caption on two lines
      // moves neither its figure off the others' baseline nor its tile's edge.
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading})
      .padding({.top = 7, .leading = 9, .bottom = 7, .trailing = 9})
      .background(ui::RoundedRectangle(10, ui::CornerStyle::continuous).fill(p.well));
}

}  // namespace velloquin::project
