#include "widgets/learn/card_face.hpp"

#include <string_view>
#include <vector>

#include "design/palette_environment.hpp"

namespace velloquin {

using ui::Font;

namespace {
constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";
}  // namespace

ui::Text CardFace::cloze(const std::string& text, bool revealed, const Palette& p) {
  std::vector<ui::Text> pieces;
  std::string_view rest = text;
  while (true) {
    const std::size_t open = rest.find(kOpen);
    if (open == std::string_view::npos) {
      pieces.push_back(ui::Text(std::string(rest)));
      break;
    }
    pieces.push_back(ui::Text(std::string(rest.substr(0, open))));
    const std::string_view after = rest.substr(open + kOpen.size());
    const std::size_t close = after.find(kClose);
    if (close == std::string_view::npos) {
      pieces.push_back(ui::Text(std::string(rest.substr(open))));
      break;
    }
    const std::string gap(after.substr(0, close));
    if (revealed) {
      pieces.push_back(ui::Text(gap)
                           .fontWeight(Font::Weight::semibold)
                           .foregroundStyle(p.accent)
                           .underline(true, p.accent.opacity(0.5)));
    } else {
      pieces.push_back(ui::Text(" ⋯ ").bold().foregroundStyle(p.accent));
    }
    rest = after.substr(close + kClose.size());
  }
  return ui::Text::joined(pieces);
}

ui::View CardFace::body() const {
  return WithPalette([self = *this](const Palette& p) -> ui::View {
    if (self.card.type == "cloze") {
      return cloze(self.card.text.value_or(""), self.revealed, p)
          .font(Font::system(self.size, Font::Weight::regular, Font::Design::serif))
          .lineLimit(self.lines + 1)
          .minimumScaleFactor(0.85);
    }
    ui::View rule;
    ui::View back;
    if (self.revealed) {
      rule = ui::Rectangle().fill(p.line).frame({.height = 0.5});
      back = ui::Text(self.card.back.value_or(""))
                 .font(Font::system(self.size - (self.compact ? 1.5 : 2.5)))
                 .lineLimit(self.lines)
                 .minimumScaleFactor(0.85);
    }
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = self.compact ? 4.0 : 7.0},
        {
            ui::Text(self.card.front.value_or(""))
                .font(Font::system(self.size,
                                   self.revealed ? Font::Weight::semibold : Font::Weight::regular,
                                   Font::Design::serif))
                .lineLimit(self.revealed ? 2 : self.lines)
                .minimumScaleFactor(0.85),
            rule,
            back,
        });
  });
}

}  // namespace velloquin
