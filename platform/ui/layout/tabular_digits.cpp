#include "platform/ui/layout/tabular_digits.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/ui/layout/pango_shaping.hpp"

namespace ui::layout {

namespace {

DigitPads measure(const PangoFontDescription* font) {
  DigitPads pads;
  PangoLayoutPtr layout(pango_layout_new(shapingContext().context()));
  pango_layout_set_font_description(layout.get(), font);
  // Blanks between the digits keep pairs of them from kerning into the measure.
  static constexpr char kDigits[] = "0 1 2 3 4 5 6 7 8 9";
  pango_layout_set_text(layout.get(), kDigits, sizeof kDigits - 1);
  const PangoAttrListPtr attrs(pango_attr_list_new());
  pango_attr_list_insert(attrs.get(), pango_attr_font_features_new("tnum"));
  pango_layout_set_attributes(layout.get(), attrs.get());

  std::array<int, 10> advance{};
  std::size_t digit = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;
    // One glyph per character; a font that composes digits otherwise is left as it is.
    for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
      const int at = run->glyphs->log_clusters[g] + run->item->offset;
      if (at % 2 == 0 && digit < advance.size()) advance[digit++] = run->glyphs->glyphs[g].geometry.width;
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  if (digit != advance.size()) return pads;

  const int widest = *std::max_element(advance.begin(), advance.end());
  for (std::size_t d = 0; d < advance.size(); ++d) pads.pad[d] = std::max(0, widest - advance[d]);
  return pads;
}

}  // namespace

DigitPads digitPads(const PangoFontDescription* font) {
  // Keyed by the description and the context's generation: a restarted font map may
  // resolve the same description to other faces.
  thread_local std::map<std::pair<std::string, std::uint64_t>, DigitPads> known;
  char* name = pango_font_description_to_string(font);
  std::pair<std::string, std::uint64_t> key{name ? name : "", shapingContext().generation()};
  g_free(name);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  if (known.size() > 256) known.clear();
  return known.emplace(std::move(key), measure(font)).first->second;
}

}  // namespace ui::layout
