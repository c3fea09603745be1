// Test support for what a cut text lost: a row may cut a name from the data (a title, a
// project, a place), never the time, due text, count or figure beside it. A text that
// ends in "…" is fine only when what was cut is the tail of such a name: the text ends
// with the beginning of one of `names`, taken from a whole word on. Anything else that
// ends in "…" lost a key text (a relative time, a clock range, "seit 3 T.", "5.040 von
// 12.000 Wörtern", "999 Tage in Folge"), left less than three characters of a name, or
// showed nothing but "…".
//
//   const std::vector<std::string> names = vt::namesIn(snapshotJson);
//   EXPECT_EQ(vt::cutKeyTextFaults(widget, names), std::vector<std::string>{});
#pragma once

#include <fmt/format.h>
#include <glib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.hpp"

namespace velloquin::testing {

/// Every string of a snapshot that reads as a name: it holds a letter (so clock times,
/// days and colours, which hold none, are not names).
inline std::vector<std::string> namesIn(const nlohmann::json& snapshot) {
  std::vector<std::string> names;
  auto holdsLetter = [](const std::string& s) {
    if (!g_utf8_validate(s.c_str(), static_cast<gssize>(s.size()), nullptr)) return false;
    for (const char* p = s.c_str(); *p; p = g_utf8_next_char(p)) {
      if (g_unichar_isalpha(g_utf8_get_char(p))) return true;  // any script's letters
    }
    return false;
  };
  auto walk = [&](const auto& self, const nlohmann::json& node) -> void {
    if (node.is_string()) {
      const std::string s = node.get<std::string>();
      if (holdsLetter(s)) names.push_back(s);
    } else if (node.is_structured()) {
      for (const auto& child : node) self(self, child);
    }
  };
  walk(walk, snapshot);
  return names;
}

namespace key_text_detail {

inline constexpr std::string_view kEllipsis = "…";

/// Characters (code points) in UTF-8 `text`.
inline std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

/// True when `shown` ends with the start of a name, from a whole word of `shown` on. The
/// start must have three characters at least: "Fo" of "999 Tage in Folge" is no name
/// because some name begins with "Fo".
inline bool endsInCutName(std::string_view shown, const std::vector<std::string>& names) {
  for (std::size_t start = 0; start < shown.size(); ++start) {
    if (start > 0 && shown[start - 1] != ' ') continue;
    const std::string_view tail = shown.substr(start);
    if (characters(tail) < 3) continue;
    for (const std::string& name : names) {
      if (name.size() > tail.size() && std::string_view(name).substr(0, tail.size()) == tail) return true;
    }
  }
  return false;
}

inline void collect(const ui::Element& e, const std::vector<std::string>& names, std::vector<std::string>& faults) {
  if (e.kind == ui::ElementKind::text && e.text.size() >= kEllipsis.size() &&
      std::string_view(e.text).substr(e.text.size() - kEllipsis.size()) == kEllipsis) {
    std::string_view shown = std::string_view(e.text).substr(0, e.text.size() - kEllipsis.size());
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    if (!endsInCutName(shown, names)) {
      faults.push_back(fmt::format("cut where no name is: \"{}\" at ({:.1f}, {:.1f}, {:.1f}×{:.1f})", e.text,
                                   e.frame.minX(), e.frame.minY(), e.frame.width(), e.frame.height()));
    }
  }
  for (const ui::Element& child : e.children) collect(child, names, faults);
}

}  // namespace key_text_detail

/// Texts of `widget` cut anywhere but inside one of `names`, each with its frame.
inline std::vector<std::string> cutKeyTextFaults(const ui::LaidOutWidget& widget,
                                                 const std::vector<std::string>& names) {
  std::vector<std::string> faults;
  key_text_detail::collect(widget.root, names, faults);
  return faults;
}

}  // namespace velloquin::testing
