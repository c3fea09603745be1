/*
 * Walks the layout line by line. On each line it takes the byte range that each decorated run
 * covers and asks Pango for the x extents of that range. Each extent becomes an underline, a
 * strikethrough, or both. Run offsets are counted in the runs' own texts and mapped through the
 * soft-hyphen table, because the shaped text holds bytes the runs do not.
 */
#include "platform/ui/layout/text_decorations.hpp"

#include <algorithm>

#include "platform/ui/layout/pango_shaping.hpp"

namespace ui::layout {

std::vector<DecorationLine> decorationLines(const ShapedText& shaped, const std::vector<TextRunSpec>& runs,
                                           double scale) {
  PangoLayout* layout = shaped.layout.get();
  std::vector<DecorationLine> out;
  bool any = false;
  for (const auto& r : runs) any = any || r.underline || r.strikethrough;
  // With no decorated run, no layout iterator is made.
  if (!any) return out;
  const PangoLayoutIterPtr it(pango_layout_get_iter(layout));
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it.get());
    // The iterator's baseline is measured from the layout's top, so each text line gets its own y.
    const double baseline = points(pango_layout_iter_get_baseline(it.get()));
    const int lineStart = line->start_index;
    const int lineEnd = line->start_index + line->length;
    std::size_t written = 0;
    for (const auto& run : runs) {
      // written counts the bytes of the runs so far, so start and end bound the current run in the
      // shaped text.
      const auto start = static_cast<int>(shaped.softHyphens.shaped(written));
      written += run.text.size();
      const auto end = static_cast<int>(shaped.softHyphens.shaped(written));
      // Clamping to the line means a run spread over three lines gives a piece on each line; an
      // empty overlap gives nothing.
      const int s = std::max(start, lineStart);
      const int e = std::min(end, lineEnd);
      if (s < e && (run.underline || run.strikethrough)) {
        int* rangesOut = nullptr;
        int n = 0;
        // A stretch that changes direction within a line can come back as several x ranges, and
        // each one gets its own decoration.
        pango_layout_line_get_x_ranges(line, s, e, &rangesOut, &n);
        const GMemoryPtr<int> ranges(rangesOut);
        // The scaled size shrinks decorations with the text. For 13 points at scale 1: thickness
        // 0.91, underline 1.69 below the baseline, strikethrough 3.51 above it. The 0.5 floor
        // applies below about 7.1 points.
        const double size = run.font.size * scale;
        for (int i = 0; i < n; ++i) {
          const double x0 = points(ranges.get()[2 * i]);
          const double x1 = points(ranges.get()[2 * i + 1]);
          const double thickness = std::max(0.5, size * 0.07);
          if (run.underline) out.push_back({x0, x1, baseline + size * 0.13, thickness, *run.underline});
          if (run.strikethrough) {
            out.push_back({x0, x1, baseline - size * 0.27, thickness, *run.strikethrough});
          }
        }
      }
    }
  } while (pango_layout_iter_next_line(it.get()));
  return out;
}

}  // namespace ui::layout
