/*
 * Builds Text views as lists of styled pieces. Each constructor, modifier or concatenation makes a
 * new Text whose layout node is built from the pieces. The Text keeps its own copy of the list, so
 * later modifiers and joins can copy and change it. Modifiers touch every piece, but they fill
 * only fields that piece left unset.
 */
#include "platform/ui/text.hpp"

#include "platform/ui/layout/text.hpp"

namespace ui {

Text::Text(std::vector<TextPiece> pieces)
    : View(std::make_shared<layout::TextNode>(pieces)), pieces_(std::move(pieces)) {}

Text::Text(LocalizedStringKey key) : Text(std::vector<TextPiece>{{std::move(key), {}}}) {}

Text::Text(std::string verbatim) : Text(std::vector<TextPiece>{{std::move(verbatim), {}}}) {}

Text Text::relative(foundation::Date date) {
  return Text(std::vector<TextPiece>{{RelativeDate{date}, {}}});
}

template <class F>
Text Text::modified(F&& change) const {
  std::vector<TextPiece> pieces = pieces_;
  for (auto& piece : pieces) change(piece.style);
  return Text(std::move(pieces));
}

Text Text::font(const Font& f) const {
  return modified([&](TextStyle& s) {
    // Inner modifiers run first, so with Text(x).font(a).font(b) every piece keeps a.
    if (!s.font) s.font = f;
  });
}

Text Text::fontWeight(Font::Weight w) const {
  return modified([&](TextStyle& s) {
    if (!s.weight) s.weight = w;
  });
}

Text Text::foregroundStyle(const Paint& paint) const {
  return modified([&](TextStyle& s) {
    if (!s.foreground) s.foreground = paint;
  });
}

Text Text::underline(bool active, std::optional<Color> color) const {
  return modified([&](TextStyle& s) {
    if (!s.underline) s.underline = TextDecoration{active, color};
  });
}

Text Text::strikethrough(bool active, std::optional<Color> color) const {
  return modified([&](TextStyle& s) {
    if (!s.strikethrough) s.strikethrough = TextDecoration{active, color};
  });
}

Text Text::tracking(double points) const {
  return modified([&](TextStyle& s) {
    if (!s.tracking) s.tracking = points;
  });
}

Text Text::monospacedDigit() const {
  // A plain bool has no unset state, so monospacedDigit is simply switched on for every piece.
  return modified([](TextStyle& s) { s.monospacedDigit = true; });
}

Text operator+(const Text& a, const Text& b) {
  std::vector<TextPiece> pieces = a.pieces_;
  pieces.insert(pieces.end(), b.pieces_.begin(), b.pieces_.end());
  return Text(std::move(pieces));
}

Text Text::joined(const std::vector<Text>& texts) {
  std::size_t count = 0;
  for (const Text& t : texts) count += t.pieces_.size();
  std::vector<TextPiece> pieces;
  pieces.reserve(count);
  for (const Text& t : texts) pieces.insert(pieces.end(), t.pieces_.begin(), t.pieces_.end());
  return Text(std::move(pieces));
}

}  // namespace ui
