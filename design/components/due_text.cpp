#include "design/components/due_text.hpp"

#include "data/date_kit.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View DueText::body() const {
  const std::optional<std::string> label = DateKit::dueShort(due, now);
  if (!label) return ui::EmptyView();
  // A label with no day count sorts with the far future.
  const int days = DateKit::daysFromToday(due, now).value_or(99);
  const double fontSize = size;
  return WithPalette([label = *label, days, fontSize](const Palette& p) {
    const ui::Color color = days < 0 ? p.danger : days == 0 ? p.accent : p.muted;
    return ui::Text(label)
        .font(Font::system(fontSize, days < 1 ? Font::Weight::semibold : Font::Weight::medium))
        .foregroundStyle(color)
        .lineLimit(1)
        // The row around it cuts its title instead.
        .fixedSize(true, false);
  });
}

}  // namespace velloquin
