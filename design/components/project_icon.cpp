#include "design/components/project_icon.hpp"

#include "design/palette_environment.hpp"
#include "platform/foundation/graphemes.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

ui::View ProjectIcon::body() const {
  return WithPalette([self = *this](const Palette& p) {
    const std::string glyph = self.icon && !self.icon->empty() ? *self.icon : "📁";
    const double squareOpacity = p.fullColor ? 0.16 : 0.10;
    // An icon wider than its square shows its first character (an emoji with all its
    // parts), never a lone "…".
    return ui::ViewThatFits(ui::Axis::horizontal,
                            {
                                ui::Text(glyph).fixedSize(),
                                ui::Text(foundation::prefixOfGraphemes(glyph, 1)).fixedSize(),
                            })
        .font(ui::Font::system(self.size * 0.56))
        .frame(self.size, self.size)
        .background(ui::RoundedRectangle(self.size * 0.28, ui::CornerStyle::continuous)
                        .fill(self.tint.value_or(p.accent).opacity(squareOpacity)));
  });
}

}  // namespace velloquin
