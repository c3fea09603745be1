/*
 * Renders a flash card's text. Cloze cards go through cloze, which scans left to right for "{{"
 * and "}}" pairs, collects plain runs and gap runs in one list and joins them once at the end.
 * Other cards show the front and, once revealed, a hairline rule and the smaller back.
 */
#include "widgets/learn/card_face.hpp"

#include <string_view>
#include <vector>

#include "design/palette_environment.hpp"

namespace velloquin::learn {

using ui::Font;

namespace {
constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";
}  // namespace

ui::Text CardFace::cloze(const std::string& text, bool revealed, const Palette& p) {
  std::vector<ui::Text> pieces;
  std::string_view rest = text;
  // The ellipsis brings its own blanks; the blanks typed around the gap would double them.
  auto trimmed = [revealed](std::string_view plain, bool gapBefore, bool gapAfter) {
    if (!revealed && gapBefore && plain.starts_with(' ')) plain.remove_prefix(1);
    if (!revealed && gapAfter && plain.ends_with(' ')) plain.remove_suffix(1);
    return std::string(plain);
  };
  // Records whether the previous run was a gap, so only the text right after a gap loses its
  // leading blank.
  bool gapBefore = false;
  while (true) {
    const std::size_t open = rest.find(kOpen);
    if (open == std::string_view::npos) {
      pieces.push_back(ui::Text(trimmed(rest, gapBefore, false)));
      break;
    }
    const std::string_view after = rest.substr(open + kOpen.size());
    const std::size_t close = after.find(kClose);
    // With an opening marker but no closing one, the text before it is kept untrimmed at its end
    // and the rest, "{{" included, is kept as typed: "A {{b" gives "A " and "{{b".
    if (close == std::string_view::npos) {
      pieces.push_back(ui::Text(trimmed(rest.substr(0, open), gapBefore, false)));
      pieces.push_back(ui::Text(std::string(rest.substr(open))));
      break;
    }
    pieces.push_back(ui::Text(trimmed(rest.substr(0, open), gapBefore, true)));
    // The gap may be empty: "{{}}" shows " ⋯ " while hidden and nothing once revealed.
    const std::string gap(after.substr(0, close));
    if (revealed) {
      pieces.push_back(ui::Text(gap)
                           .fontWeight(Font::Weight::semibold)
                           .foregroundStyle(p.accent)
                           .underline(true, p.accent.opacity(0.5)));
    } else {
      pieces.push_back(ui::Text(" ⋯ ").bold().foregroundStyle(p.accent));
    }
    gapBefore = true;
    // Scanning resumes after "}}", so a "}}" with no "{{" before it stays plain text.
    rest = after.substr(close + kClose.size());
  }
  // Joined once, after the loop, so the work grows in proportion to the number of gaps.
  return ui::Text::joined(pieces);
}

ui::View CardFace::body() const {
  return WithPalette([self = *this](const Palette& p) -> ui::View {
    // Only a type of exactly "cloze" takes this path; absent text renders as an empty string.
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
      // The back is smaller than the front: at size 13.5 it is 12 when compact and 11 otherwise.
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

}  // namespace velloquin::learn
