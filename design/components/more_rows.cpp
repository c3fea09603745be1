/*
 * Shows a localized count of left-out rows in muted 10-point medium type, or an empty view when
 * none were left out.
 */
#include "design/components/more_rows.hpp"

#include "design/palette_environment.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View MoreRows::body() const {
  // Checked before the palette is read, so zero or negative counts produce no view content at all.
  if (count < 1) return ui::EmptyView();
  return WithPalette([self = *this](const Palette& p) {
    // The count fills the %lld placeholder of the chosen key; inApp selects the wording that names
    // the app.
    return ui::Text(ui::LocalizedStringKey(self.inApp ? "+ %lld weitere in Velloquin" : "+ %lld weitere", {self.count}))
        .font(Font::system(10, Font::Weight::medium))
        .foregroundStyle(p.muted);
  });
}

}  // namespace velloquin
