// Text views: a literal is a localisation key, a `std::string` is shown verbatim, and
// texts concatenate into one text of styled runs.
//
//   ui::Text("Heute")                                         // key, shown as written
//   ui::Text(ui::LocalizedStringKey("%lld offen", {open}))    // key with a value
//   ui::Text(task.title)                                      // verbatim
//   ui::Text("Die ") + ui::Text(gap).fontWeight(ui::Font::Weight::semibold)
//                          .foregroundStyle(accent).underline(true, accent.opacity(0.5))
//   ui::Text::relative(updated)                               // "vor 5 Minuten"
//
// Run modifiers (font, weight, colour, underline, strike-through, tracking, monospaced
// digits) return a `Text`; an outer modifier fills in what an inner one left unset.
// Everything else (line limit, minimum scale factor, …) comes from the environment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/localization.hpp"
#include "platform/ui/view.hpp"

namespace ui {

struct TextDecoration {
  bool active = false;
  /// None: the text's own colour.
  std::optional<Color> color = std::nullopt;
  friend bool operator==(const TextDecoration&, const TextDecoration&) = default;
};

struct TextStyle {
  std::optional<Font> font = std::nullopt;
  std::optional<Font::Weight> weight = std::nullopt;
  std::optional<Paint> foreground = std::nullopt;
  std::optional<TextDecoration> underline = std::nullopt;
  std::optional<TextDecoration> strikethrough = std::nullopt;
  std::optional<double> tracking = std::nullopt;
  bool monospacedDigit = false;
};

/// What a run shows: verbatim text, a localisation key, or a date relative to the
/// environment's reference date.
struct RelativeDate {
  foundation::Date date;
};
using TextContent = std::variant<std::string, LocalizedStringKey, RelativeDate>;

struct TextPiece {
  TextContent content;
  TextStyle style;
};

class Text : public View {
 public:
  template <std::size_t N>
  Text(const char (&key)[N]) : Text(LocalizedStringKey(key)) {}
  Text(LocalizedStringKey key);
  explicit Text(std::string verbatim);
  static Text verbatim(std::string text) { return Text(std::move(text)); }
  static Text relative(foundation::Date date);

  Text font(const Font& f) const;
  Text fontWeight(Font::Weight w) const;
  Text bold() const { return fontWeight(Font::Weight::bold); }
  Text foregroundStyle(const Paint& paint) const;
  Text foregroundColor(const Color& color) const { return foregroundStyle(color); }
  Text underline(bool active = true, std::optional<Color> color = std::nullopt) const;
  Text strikethrough(bool active = true, std::optional<Color> color = std::nullopt) const;
  Text tracking(double points) const;
  Text monospacedDigit() const;

  const std::vector<TextPiece>& pieces() const { return pieces_; }

  friend Text operator+(const Text& a, const Text& b);
  /// All of `texts` as one, in order: linear in their runs, where a chain of `+` copies
  /// every earlier run again at each step.
  static Text joined(const std::vector<Text>& texts);

 private:
  explicit Text(std::vector<TextPiece> pieces);
  template <class F>
  Text modified(F&& change) const;

  std::vector<TextPiece> pieces_;
};

}  // namespace ui
