// Shared set-up of the Learn widget's view tests: a fixed "now", the options and layout
// of a family and look, the sample entry, a question card, and finders for buttons and
// pending content.
//
//   using namespace velloquin::learn_test;
//   const auto w = lay(entryWith(qaCard(), /*revealed=*/true), WidgetFamily::systemLarge);
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "data/samples.hpp"
#include "design/palette.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/widgetcenter/widget_family.hpp"
#include "widgets/learn/learn_widget_view.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin::learn::fixture {

using foundation::Date;
using ui::ColorScheme;
using ui::Element;
using ui::ElementKind;
using ui::WidgetRenderingMode;
using widgetkit::WidgetFamily;
using testing::hasText;
using testing::ofKind;

// Tuesday, 2025-03-04 10:00 in Berlin (the tests run with TZ=Europe/Berlin).
inline const Date kNow{1741078800};

inline ui::RenderOptions options(WidgetFamily family, ColorScheme scheme = ColorScheme::light,
                          WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
  return testing::renderOptions("VelloquinLernen", family, kNow, scheme, mode);
}

inline ui::LaidOutWidget lay(const LearnEntry& entry, WidgetFamily family,
                      ColorScheme scheme = ColorScheme::light,
                      WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
  return ui::layoutWidget(LearnWidgetView{.entry = entry}, options(family, scheme, mode));
}

inline LearnEntry sampleEntry() {
  WidgetData data;
  data.snapshot = Samples::snapshot(kNow);
  data.isSample = true;
  return LearnEntry::make(data, LearnConfigIntent{}, kNow);
}

inline CardItem qaCard(std::string front = "Frage", std::string back = "Antwort") {
  CardItem card;
  card.id = "c1";
  card.deck = "Statistik II";
  card.type = "qa";
  card.front = std::move(front);
  card.back = std::move(back);
  return card;
}

inline LearnEntry entryWith(std::optional<CardItem> card, bool revealed = false) {
  LearnEntry e;
  e.date = kNow;
  e.card = std::move(card);
  e.revealed = revealed;
  e.connected = true;
  e.hasCards = true;
  e.due = 1;
  return e;
}

inline ui::RGBA colorOf(const Element& e, ColorScheme scheme = ColorScheme::light) {
  return std::get<ui::Color>(*e.color).resolve(scheme);
}

inline ui::RGBA resolved(const ui::Color& c) { return c.resolve(ColorScheme::light); }

inline const Palette kLight = Palette::make(ColorScheme::light, WidgetRenderingMode::fullColor);

/// The button carrying an intent of `type` whose "grade" parameter is `grade` (any grade
/// when empty).
inline const Element* button(const Element& root, const std::string& type, std::string grade = "") {
  for (const Element* e : ofKind(root, ElementKind::button)) {
    if (e->intent->type != type) continue;
    const auto given = e->intent->parameters.find("grade");
    if (grade.empty() || (given != e->intent->parameters.end() && given->second == grade)) return e;
  }
  return nullptr;
}

/// The element lies inside content the host dims while an intent runs.
inline bool insidePendingContent(const Element& root, const Element& target) {
  for (const Element* group : ui::findAll(root, [](const Element& e) { return e.invalidatable; })) {
    if (!ui::findAll(*group, [&](const Element& e) { return &e == &target; }).empty()) return true;
  }
  return false;
}

}  // namespace velloquin::learn::fixture
