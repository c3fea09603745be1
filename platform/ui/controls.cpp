/*
 * Builds the public controls by wrapping layout nodes. Each function creates a shared node and
 * hands it to a View. Label puts a symbol and a title in an HStack inside WithEnvironment, so its
 * spacing is read at layout time. Link and Button wrap their label in a WrappingNode with an
 * element kind and a callback that stamps the url or intent onto the element it produces.
 */
#include "platform/ui/controls.hpp"

#include "platform/ui/layout/geometry_reader.hpp"
#include "platform/ui/layout/modifiers.hpp"
#include "platform/ui/layout/text.hpp"
#include "platform/ui/layout/view_that_fits.hpp"
#include "platform/ui/stacks.hpp"

namespace ui {

namespace {
// Gap between a label's symbol and its title, as a share of the font size.
constexpr double kLabelSpacingFactor = 0.35;
}  // namespace

View Image(std::string systemName) {
  return View(std::make_shared<layout::SymbolNode>(std::move(systemName)));
}

View Label(const Text& title, std::string systemImage) {
  View symbol = Image(std::move(systemImage));
  // The spacing is computed when the view is laid out, from the effective font there. With the
  // default 13 pt font it is 13 × 0.35 = 4.55 points.
  return WithEnvironment([symbol, title](const EnvironmentValues& env) {
    return HStack({.alignment = VerticalAlignment::center,
                   .spacing = env.effectiveFont().size * kLabelSpacingFactor},
                  {symbol, title});
  });
}

View Link(std::string url, const View& label) {
  // The url is moved into the callback, which writes it into the `link` field of each element this
  // node produces.
  return View(std::make_shared<layout::WrappingNode>(
      label, ElementKind::link, [url = std::move(url)](Element& e) { e.link = url; }));
}

View Button(IntentDescription intent, const View& label) {
  // Works like Link, except that the callback fills `intent` and the element kind is button.
  return View(std::make_shared<layout::WrappingNode>(
      label, ElementKind::button,
      [intent = std::move(intent)](Element& e) { e.intent = intent; }));
}

View GeometryReader(std::function<View(const GeometryProxy&)> content) {
  return View(std::make_shared<layout::GeometryReaderNode>(std::move(content)));
}

// With no axis given, the candidates are measured vertically.
View ViewThatFits(std::vector<View> candidates) { return ViewThatFits(Axis::vertical, std::move(candidates)); }

View ViewThatFits(Axis axis, std::vector<View> candidates) {
  return View(std::make_shared<layout::ViewThatFitsNode>(axis, std::move(candidates)));
}

View WithEnvironment(std::function<View(const EnvironmentValues&)> content) {
  return View(std::make_shared<layout::EnvironmentReaderNode>(std::move(content)));
}

}  // namespace ui
