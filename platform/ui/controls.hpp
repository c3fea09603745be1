// Symbols, labels, links, intent buttons, geometry readers and environment readers.
//
//   ui::Image("sun.max").font(ui::Font::system(10.5, ui::Font::Weight::semibold));
//   ui::Label(ui::Text("Antwort zeigen"), "eye");
//   ui::Link("board://aufgabe/t1", row);
//   ui::Button(ui::IntentDescription{"ToggleTaskIntent", {{"taskId", "t1"}, {"done", "true"}}},
//              ui::Text("Erledigt"));
//   ui::GeometryReader([](const ui::GeometryProxy& g) {
//     return ui::Rectangle().fill(accent).frame({.width = g.size.width * 0.5});
//   });
//   ui::WithEnvironment([](const ui::EnvironmentValues& env) { return content(env); });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/view.hpp"

namespace ui {

/// A named symbol image, sized by the environment's font like a one-glyph text.
View Image(std::string systemName);

/// A symbol followed by a title, the symbol sized by the same font.
View Label(const Text& title, std::string systemImage);

/// Opens `url` when tapped; records its frame for hit testing.
View Link(std::string url, const View& label);

/// Runs the described intent when tapped; records its frame for hit testing.
View Button(IntentDescription intent, const View& label);

struct GeometryProxy {
  Size size;
};

/// Takes the whole proposal and builds its content for that size, placed top-leading.
View GeometryReader(std::function<View(const GeometryProxy&)> content);

/// The first of `candidates` whose ideal height fits the height offered, else the last:
/// list them from the fullest to the sparest.
View ViewThatFits(std::vector<View> candidates);
/// The same along `axis`: horizontally, the first whose width for the offer fits the
/// offered width (a row of fixed texts and titles that keep their first word).
View ViewThatFits(Axis axis, std::vector<View> candidates);

/// Builds its content from the environment it is laid out in.
View WithEnvironment(std::function<View(const EnvironmentValues&)> content);

}  // namespace ui
