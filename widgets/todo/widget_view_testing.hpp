// Test support for widget views: lays a view out for a family, scheme and mode at a
// fixed entry date, and reads the layout dump the way a test asserts on it.
//
//   const LaidOut w = layOut(view, "systemSmall", berlin("2025-03-05T09:30"));
//   auto rows = w.all("button");
//   EXPECT_EQ(w.texts(), (std::vector<std::string>{"Heute", "7", …}));
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/palette.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/render/renderer.hpp"

namespace velloquin::testing {

inline ui::Size familySize(const std::string& family) {
  if (family == "systemMedium") return {364, 170};
  if (family == "systemLarge") return {364, 382};
  if (family == "systemExtraLarge") return {764, 382};
  return {170, 170};
}

inline ui::RenderOptions renderOptions(const std::string& kind, const std::string& family,
                                       foundation::Date now,
                                       ui::ColorScheme scheme = ui::ColorScheme::light,
                                       ui::WidgetRenderingMode mode = ui::WidgetRenderingMode::fullColor) {
  ui::RenderOptions o;
  o.size = familySize(family);
  o.family = family;
  o.kind = kind;
  o.entryDate = now;
  o.colorScheme = scheme;
  o.renderingMode = mode;
  o.cornerRadius = 22;
  return o;
}

/// "#RRGGBB" of a palette colour as the dump writes it.
inline std::string hex(const ui::Color& c, ui::ColorScheme scheme = ui::ColorScheme::light) {
  return ui::hexString(c.resolve(scheme));
}

struct LaidOut {
  ui::RenderOptions options;
  ui::LaidOutWidget widget;
  nlohmann::json dump;

  /// Every dumped element of `kind` below `node` (the root when none), depth first.
  std::vector<nlohmann::json> all(const std::string& kind) const { return all(dump, kind); }
  static std::vector<nlohmann::json> all(const nlohmann::json& node, const std::string& kind) {
    std::vector<nlohmann::json> out;
    collect(node, kind, out);
    return out;
  }

  /// The texts drawn below `node`, in drawing order.
  std::vector<std::string> texts() const { return texts(dump); }
  static std::vector<std::string> texts(const nlohmann::json& node) {
    std::vector<std::string> out;
    for (const auto& t : all(node, "text")) out.push_back(t["text"]);
    return out;
  }

  /// The first text element showing exactly `text`; a null JSON value when none.
  nlohmann::json text(const std::string& text) const {
    for (const auto& t : all("text")) {
      if (t["text"] == text) return t;
    }
    return nullptr;
  }

 private:
  static void collect(const nlohmann::json& node, const std::string& kind,
                      std::vector<nlohmann::json>& out) {
    if (node.value("kind", "") == kind) out.push_back(node);
    if (node.contains("children")) {
      for (const auto& child : node["children"]) collect(child, kind, out);
    }
  }
};

inline LaidOut layOut(const ui::View& view, const ui::RenderOptions& options) {
  LaidOut out{options, ui::layoutWidget(view, options), {}};
  out.dump = ui::layoutDump(out.widget, options);
  return out;
}

inline LaidOut layOut(const ui::View& view, const std::string& kind, const std::string& family,
                      foundation::Date now) {
  return layOut(view, renderOptions(kind, family, now));
}

inline double frameBottom(const nlohmann::json& e) {
  return e["frame"]["y"].get<double>() + e["frame"]["height"].get<double>();
}
inline double frameRight(const nlohmann::json& e) {
  return e["frame"]["x"].get<double>() + e["frame"]["width"].get<double>();
}

}  // namespace velloquin::testing
