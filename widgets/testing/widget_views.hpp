// Test support for widget views: lay a view out for a widget kind, family, scheme and mode
// at a fixed entry date, read what was laid out (from the layout dump or from the element
// tree), check a drawing for faults a user would see, and (when the environment variable
// VELLOQUIN_PICTURES names a folder) write the picture as a PNG there, so the drawings
// can be looked at after a test run.
//
//   namespace vt = velloquin::testing;
//   const vt::LaidOut w = vt::layOut(view, vt::renderOptions("VelloquinToDos", WidgetFamily::systemSmall, now));
//   EXPECT_EQ(w.texts(), (std::vector<std::string>{"Heute", "7", …}));
//   EXPECT_EQ(vt::drawingFaults(w.dump, WidgetShell::kMargin), std::vector<std::string>{});
//   vt::writePictureIfAsked(w, "todo-small");
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/element.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/view.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace velloquin::testing {

/// The family a test names, e.g. "systemMedium"; a misspelt name fails loudly.
inline widgetkit::WidgetFamily family(std::string_view name) {
  const auto parsed = widgetkit::parseWidgetFamily(name);
  if (!parsed) throw std::invalid_argument("no widget family " + std::string(name));
  return *parsed;
}

/// The options a host renders a widget of `kind` with, in the family's size.
inline ui::RenderOptions renderOptions(std::string_view kind, widgetkit::WidgetFamily family,
                                       foundation::Date now,
                                       ui::ColorScheme scheme = ui::ColorScheme::light,
                                       ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  ui::RenderOptions o;
  const widgetkit::Size size = widgetkit::displaySize(family);
  o.size = {size.width, size.height};
  o.family = family;
  o.kind = std::string(kind);
  o.entryDate = now;
  o.colorScheme = scheme;
  o.renderingMode = mode;
  o.cornerRadius = 22;  // pictures show the rounded corners the desktop draws
  return o;
}

inline ui::RenderOptions renderOptions(std::string_view kind, std::string_view familyName, foundation::Date now,
                                       ui::ColorScheme scheme = ui::ColorScheme::light,
                                       ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  return renderOptions(kind, family(familyName), now, scheme, mode);
}

/// "#RRGGBB" of a palette colour as the dump writes it.
inline std::string hex(const ui::Color& c, ui::ColorScheme scheme = ui::ColorScheme::light) {
  return ui::hexString(c.resolve(scheme));
}

// Reading the layout dump. Elements are visited depth first, in drawing order.

/// Every dumped element below `node` (itself included) for which `match` holds.
inline std::vector<const nlohmann::json*> findAll(const nlohmann::json& node,
                                                  const std::function<bool(const nlohmann::json&)>& match) {
  std::vector<const nlohmann::json*> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    if (match(n)) out.push_back(&n);
    if (n.contains("children")) {
      for (const auto& child : n["children"]) walk(child);
    }
  };
  walk(node);
  return out;
}

inline std::vector<const nlohmann::json*> ofKind(const nlohmann::json& node, const std::string& kind) {
  return findAll(node, [&](const nlohmann::json& n) { return n.value("kind", "") == kind; });
}

/// The texts as displayed, in drawing order.
inline std::vector<std::string> texts(const nlohmann::json& node) {
  std::vector<std::string> out;
  for (const nlohmann::json* t : ofKind(node, "text")) out.push_back((*t)["text"]);
  return out;
}

/// The first text element showing exactly `shown`, or null.
inline const nlohmann::json* text(const nlohmann::json& node, const std::string& shown) {
  const auto found = findAll(node, [&](const nlohmann::json& n) {
    return n.value("kind", "") == "text" && n.value("text", "") == shown;
  });
  return found.empty() ? nullptr : found.front();
}

/// The innermost element of `kind` whose subtree shows `shown`, or null.
inline const nlohmann::json* containing(const nlohmann::json& node, const std::string& kind,
                                        const std::string& shown) {
  const nlohmann::json* best = nullptr;
  for (const nlohmann::json* n : ofKind(node, kind)) {
    if (text(*n, shown)) best = n;
  }
  return best;
}

inline double x(const nlohmann::json& e) { return e["frame"]["x"]; }
inline double y(const nlohmann::json& e) { return e["frame"]["y"]; }
inline double width(const nlohmann::json& e) { return e["frame"]["width"]; }
inline double height(const nlohmann::json& e) { return e["frame"]["height"]; }
inline double maxX(const nlohmann::json& e) { return x(e) + width(e); }
inline double maxY(const nlohmann::json& e) { return y(e) + height(e); }
inline double opacity(const nlohmann::json& e) { return e.value("opacity", 1.0); }

/// A view laid out as a widget, with its dump.
struct LaidOut {
  ui::RenderOptions options;
  ui::LaidOutWidget widget;
  nlohmann::json dump;

  /// Copies of every dumped element of `kind` below `node` (the root when none).
  std::vector<nlohmann::json> all(const std::string& kind) const { return all(dump, kind); }
  static std::vector<nlohmann::json> all(const nlohmann::json& node, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json* e : ofKind(node, kind)) out.push_back(*e);
    return out;
  }

  std::vector<std::string> texts() const { return testing::texts(dump); }
  static std::vector<std::string> texts(const nlohmann::json& node) { return testing::texts(node); }

  /// The first text element showing exactly `shown`; a null JSON value when none.
  nlohmann::json text(const std::string& shown) const {
    const nlohmann::json* found = testing::text(dump, shown);
    return found ? *found : nlohmann::json(nullptr);
  }
};

inline LaidOut layOut(const ui::View& view, const ui::RenderOptions& options) {
  LaidOut out{options, ui::layoutWidget(view, options), {}};
  out.dump = ui::layoutDump(out.widget, options);
  return out;
}

/// Writes `name`.png into the folder VELLOQUIN_PICTURES names; does nothing without it.
inline void writePictureIfAsked(const ui::LaidOutWidget& widget, const ui::RenderOptions& options,
                                const std::string& name) {
  const char* folder = std::getenv("VELLOQUIN_PICTURES");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ui::writeRendering(widget, options, std::filesystem::path(folder) / (name + ".png")).error(), "");
}

inline void writePictureIfAsked(const LaidOut& laid, const std::string& name) {
  writePictureIfAsked(laid.widget, laid.options, name);
}

/// What a user would find wrong in a drawing: a text cut off at the widget's content
/// edge, or two texts drawn over each other. Empty when the drawing is clean.
inline std::vector<std::string> drawingFaults(const nlohmann::json& dump, double margin) {
  std::vector<std::string> faults;
  const double right = static_cast<double>(dump["frame"]["width"]) - margin + 0.5;
  const double bottom = static_cast<double>(dump["frame"]["height"]) - margin + 0.5;
  const auto shown = ofKind(dump, "text");
  for (const nlohmann::json* t : shown) {
    if (maxX(*t) > right || maxY(*t) > bottom || x(*t) < margin - 0.5 || y(*t) < margin - 0.5) {
      faults.push_back("outside the content: " + std::string((*t)["text"]));
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const nlohmann::json& a = *shown[i];
      const nlohmann::json& b = *shown[j];
      const bool apart =
          maxX(a) <= x(b) + 0.5 || maxX(b) <= x(a) + 0.5 || maxY(a) <= y(b) + 0.5 || maxY(b) <= y(a) + 0.5;
      if (!apart) faults.push_back("overlap: " + std::string(a["text"]) + " / " + std::string(b["text"]));
    }
  }
  return faults;
}

// Reading the laid-out element tree, for checks on what the dump does not carry
// (resolved colours, intents, glyphs).

inline std::vector<const ui::Element*> ofKind(const ui::Element& root, ui::ElementKind kind) {
  return ui::findAll(root, [kind](const ui::Element& e) { return e.kind == kind; });
}

inline std::vector<std::string> texts(const ui::Element& root) {
  std::vector<std::string> out;
  for (const ui::Element* e : ofKind(root, ui::ElementKind::text)) out.push_back(e->text);
  return out;
}

inline bool hasText(const ui::Element& root, const std::string& shown) {
  return ui::findText(root, shown) != nullptr;
}

/// The URLs the links below `root` open, in drawing order.
inline std::vector<std::string> links(const ui::Element& root) {
  std::vector<std::string> urls;
  for (const ui::Element* e : ofKind(root, ui::ElementKind::link)) urls.push_back(*e->link);
  return urls;
}

/// The first link opening `url`, or null.
inline const ui::Element* linkTo(const ui::Element& root, const std::string& url) {
  for (const ui::Element* e : ofKind(root, ui::ElementKind::link)) {
    if (e->link == url) return e;
  }
  return nullptr;
}

}  // namespace velloquin::testing
