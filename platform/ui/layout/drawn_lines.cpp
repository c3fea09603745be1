/*
 * Reads the line breaks of a shaped Pango layout, maps each line's byte range back to the
 * displayed text, and renders one such line as a reader sees it.
 */
#include "platform/ui/layout/drawn_lines.hpp"

#include <pango/pango.h>

#include <algorithm>
#include <string_view>

namespace ui::layout {

std::vector<DrawnLine> drawnLines(const TextBlock& block) {
  std::vector<DrawnLine> out;
  if (!block.layout) return out;
  const std::string_view text = pango_layout_get_text(block.layout.get());
  for (GSList* l = pango_layout_get_lines_readonly(block.layout.get()); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    const auto start = static_cast<std::size_t>(line->start_index);
    const auto end = std::min(text.size(), start + static_cast<std::size_t>(line->length));
    // Only a line followed by another can be hyphenated: in the layout's text it must end with
    // kSoftHyphen, and its range must be long enough to hold it.
    const bool hyphenated = l->next && end >= start + kSoftHyphen.size() &&
                            text.substr(end - kSoftHyphen.size(), kSoftHyphen.size()) == kSoftHyphen;
    // Offsets are converted through softHyphens.source, so DrawnLine holds offsets in the
    // displayed text rather than the layout's.
    out.push_back({block.softHyphens.source(start), block.softHyphens.source(end), hyphenated});
  }
  return out;
}

std::string drawnLineText(const std::string& displayed, const DrawnLine& line) {
  const std::size_t start = std::min(line.start, displayed.size());
  std::string shown = displayed.substr(start, std::min(line.end, displayed.size()) - start);
  // A trailing kSoftHyphen is dropped, so the '-' added for a hyphenated line is the only hyphen
  // shown.
  if (shown.ends_with(kSoftHyphen)) shown.resize(shown.size() - kSoftHyphen.size());
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n' || shown.back() == '\t' ||
                            shown.back() == '\r')) {
    shown.pop_back();
  }
  if (line.hyphenated) shown += '-';
  return shown;
}

}  // namespace ui::layout
