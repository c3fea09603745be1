/*
 * Finds the first number in a text, writes a new value into it, and builds the in-between drawings
 * of a reload. Marked text elements of the old and new drawings are collected in the same
 * depth-first order and paired by position into rolls. Each roll frame copies the new drawing and
 * re-fits only the rolling texts.
 */
#include "host/desktop/numeric_roll.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <functional>

#include <fmt/format.h>

#include "platform/ui/layout/text_engine.hpp"

namespace host::desktop {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Pre-order walk: a parent is listed before its children, so both drawings give the same order
// when their element trees match.
template <class E>  // ui::Element, const or not
void collectMarked(E& element, std::vector<E*>& into) {
  if (element.kind == ui::ElementKind::text && element.numericTextTransition) into.push_back(&element);
  for (auto& child : element.children) collectMarked(child, into);
}

// One template serves the const old and new drawings and the mutable frame copy, whose elements
// rollFrame rewrites.
template <class W>  // ui::LaidOutWidget, const or not
auto markedTexts(W& widget) {
  using E = std::conditional_t<std::is_const_v<W>, const ui::Element, ui::Element>;
  std::vector<E*> found;
  collectMarked<E>(widget.root, found);
  return found;
}

}  // namespace

std::optional<TextFigure> findFigure(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !isDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  std::size_t end = start;
  while (end < text.size() && isDigit(text[end])) ++end;
  // Ten digits are more than any figure a widget counts; longer ones are ids, not figures.
  if (end - start > 9) return std::nullopt;
  TextFigure figure;
  figure.prefix = std::string(text.substr(0, start));
  figure.value = std::stod(std::string(text.substr(start, end - start)));
  // A comma counts only when a digit follows; at most three fraction digits are read. For "1,5 h":
  // value 1, then ",5" gives decimals 1 and value 1.5, suffix " h".
  if (end + 1 < text.size() && text[end] == ',' && isDigit(text[end + 1])) {
    std::size_t fraction = end + 1;
    while (fraction < text.size() && isDigit(text[fraction]) && fraction - end <= 3) ++fraction;
    figure.decimals = static_cast<int>(fraction - end - 1);
    figure.value += std::stod(std::string(text.substr(end + 1, fraction - end - 1))) / std::pow(10, figure.decimals);
    end = fraction;
  }
  // Any fraction digits beyond the third stay in the suffix unchanged.
  figure.suffix = std::string(text.substr(end));
  return figure;
}

std::string withValue(const TextFigure& figure, double value) {
  std::string number = fmt::format("{:.{}f}", value, figure.decimals);
  // The fixed-point dot becomes a comma, matching what findFigure reads back.
  if (auto point = number.find('.'); point != std::string::npos) number[point] = ',';
  return figure.prefix + number + figure.suffix;
}

std::vector<NumericRoll> numericRolls(const ui::LaidOutWidget& before, const ui::LaidOutWidget& after) {
  const auto oldTexts = markedTexts(before);
  const auto newTexts = markedTexts(after);
  // Pairing is by position only, so a differing count means the pairs cannot be trusted.
  if (oldTexts.size() != newTexts.size()) return {};
  std::vector<NumericRoll> rolls;
  for (std::size_t i = 0; i < newTexts.size(); ++i) {
    const auto from = findFigure(oldTexts[i]->text);
    const auto to = findFigure(newTexts[i]->text);
    // Only the number may differ; a changed prefix or suffix would roll into text that was never
    // shown.
    if (!from || !to || from->prefix != to->prefix || from->suffix != to->suffix) continue;
    if (from->value == to->value || !newTexts[i]->font || !newTexts[i]->textBlock ||
        !newTexts[i]->textBlock->uniformColor) {
      continue;
    }
    rolls.push_back({i, from->value, to->value, *to});
  }
  return rolls;
}

ui::LaidOutWidget rollFrame(const ui::LaidOutWidget& after, const std::vector<NumericRoll>& rolls, double progress) {
  ui::LaidOutWidget frame = after;
  // At or past the end the frame is exactly the new drawing.
  if (rolls.empty() || progress >= 1) return frame;
  const double t = std::clamp(progress, 0.0, 1.0);
  const double eased = 1 - (1 - t) * (1 - t);  // quick start, gentle arrival
  // Pointers are taken from the copy, so the edits never touch `after`.
  const auto texts = markedTexts(frame);
  for (const auto& roll : rolls) {
    if (roll.index >= texts.size()) continue;
    ui::Element& text = *texts[roll.index];
    const double exact = roll.from + (roll.to - roll.from) * eased;
    const double step = std::pow(10, -roll.figure.decimals);
    // Rounded to the figure's decimals: from 10 to 20 at progress 0.5, eased is 0.75, exact 17.5,
    // shown as 18.
    const double value = std::round(exact / step) * step;
    ui::layout::TextSpec request;
    ui::layout::TextRunSpec run;
    run.text = withValue(roll.figure, value);
    run.font = *text.font;
    run.color = *text.textBlock->uniformColor;
    request.runs.push_back(std::move(run));
    request.lineLimit = 1;
    // One line with no proposed size, so the figure keeps its natural width while its place stays
    // that of the new drawing.
    auto fit = ui::layout::fitText(request, ui::layout::ProposedSize::unspecified());
    text.text = fit.displayed;
    text.textBlock = fit.block;
  }
  return frame;
}

}  // namespace host::desktop
