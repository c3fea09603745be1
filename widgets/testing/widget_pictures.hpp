// Test support for widget views: lay a view out in a family's size at a fixed entry date,
// read the layout dump, and (when VELLOQUIN_PICTURES names a folder) write the picture as
// a PNG there, so the drawings can be looked at after a test run.
//
//   const auto laid = velloquin::testing::layOut(view, widgetkit::WidgetFamily::systemMedium, now);
//   const nlohmann::json dump = laid.dump();
//   for (const nlohmann::json* t : velloquin::testing::texts(dump)) …
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/view.hpp"
#include "platform/widgetkit/widget_family.hpp"

namespace velloquin::testing {

struct LaidOut {
  ui::RenderOptions options;
  ui::LaidOutWidget widget;

  nlohmann::json dump() const { return ui::layoutDump(widget, options); }
};

inline LaidOut layOut(const ui::View& view, widgetkit::WidgetFamily family, foundation::Date now,
                      ui::ColorScheme scheme = ui::ColorScheme::light,
                      ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  ui::RenderOptions o;
  const widgetkit::Size size = widgetkit::displaySize(family);
  o.size = {size.width, size.height};
  o.family = std::string(widgetkit::familyName(family));
  o.entryDate = now;
  o.colorScheme = scheme;
  o.renderingMode = mode;
  return {o, ui::layoutWidget(view, o)};
}

/// Writes `name`.png into the folder VELLOQUIN_PICTURES names; does nothing without it.
inline void writePictureIfAsked(const LaidOut& laid, const std::string& name) {
  const char* folder = std::getenv("VELLOQUIN_PICTURES");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  const auto error =
      ui::writeRendering(laid.widget, laid.options, std::filesystem::path(folder) / (name + ".png"));
  EXPECT_FALSE(error.has_value()) << *error;
}

/// Every dumped element (depth first, drawing order) for which `match` holds.
inline std::vector<const nlohmann::json*> findAll(const nlohmann::json& node,
                                                  const std::function<bool(const nlohmann::json&)>& match) {
  std::vector<const nlohmann::json*> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    if (match(n)) out.push_back(&n);
    for (const auto& child : n["children"]) walk(child);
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

/// The first text element showing exactly `text`, or null.
inline const nlohmann::json* text(const nlohmann::json& node, const std::string& shown) {
  const auto found = findAll(node, [&](const nlohmann::json& n) {
    return n.value("kind", "") == "text" && n.value("text", "") == shown;
  });
  return found.empty() ? nullptr : found.front();
}

/// The innermost elements (deepest first match) whose subtree shows `shown`.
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

}  // namespace velloquin::testing
