#include "platform/ui/layout/pango_shaping.hpp"

#include <pango/pangocairo.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/layout/font_setup.hpp"
#include "platform/ui/layout/hyphenation.hpp"
#include "platform/ui/layout/tabular_digits.hpp"
#include "platform/ui/layout/text_engine.hpp"

namespace ui::layout {

namespace {

int pangoUnits(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
guint16 channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

PangoFontDescriptionPtr describe(const Font& font, double scale) {
  PangoFontDescriptionPtr d(pango_font_description_new());
  const FontFace face = fontFace(font);
  pango_font_description_set_family(d.get(), face.family.c_str());
  pango_font_description_set_weight(d.get(), static_cast<PangoWeight>(face.weight));
  shapingContext().setSize(d.get(), std::max(1.0, font.size * scale));
  return d;
}

void insert(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
  a->start_index = static_cast<guint>(start);
  a->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, a);
}

PangoAlignment pangoAlignment(TextAlignment a) {
  switch (a) {
    case TextAlignment::leading: return PANGO_ALIGN_LEFT;
    case TextAlignment::center: return PANGO_ALIGN_CENTER;
    case TextAlignment::trailing: return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

/// Tabular figures for the run starting at byte `start` of a text `length` bytes long,
/// and where its font has none and the run is a count, each digit widened, centred, to the widest one (on top
/// of the run's own tracking). Pango leaves out the outer half of that widening at the
/// ends of a line but counts it when breaking lines; the result is what it counts there
/// at the text's own ends, for the caller to allow. Without `padEnds` a digit at an end
/// keeps its own width instead.
bool isCount(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  bool digits = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c != '.' && c != ',' && c != ' ') {
      return false;
    }
  }
  return digits;
}

int evenDigits(PangoAttrList* list, const TextRunSpec& run, double scale, std::size_t start, std::size_t length,
               bool padEnds) {
  insert(list, pango_attr_font_features_new("tnum"), start, start + run.text.size());
  // Only a count lines its digits up; in a time or range ("8–22 Uhr") the padding
  // would only open gaps between the digits.
  if (!isCount(run.text)) return 0;
  const DigitPads pads = digitPads(describe(run.font, scale).get());
  if (pads.even()) return 0;
  const int tracking = pangoUnits(run.tracking * scale);
  int trimmed = 0;
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    const int pad = pads.of(run.text[i]);
    if (pad <= 0) continue;
    const bool atEnd = start + i == 0 || start + i + 1 == length;
    if (atEnd && !padEnds) continue;
    if (atEnd) trimmed += pad - pad / 2;
    insert(list, pango_attr_letter_spacing_new(tracking + pad), start + i, start + i + 1);
  }
  return trimmed;
}

}  // namespace

ShapingContext::ShapingContext() { open(); }

void ShapingContext::open() {
  // Our set-up is fontconfig's current configuration from here on, which a font map
  // without one of its own uses. Handing it over explicitly would make Pango list every
  // face's family again, for nothing.
  textFontConfig();
  fontMap_.reset(pango_cairo_font_map_new());
  context_.reset(pango_font_map_create_context(fontMap_.get()));
  const CairoFontOptionsPtr options(cairo_font_options_create());
  // Unhinted metrics keep the layout the same at every scale and in every format.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_.get(), options.get());
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
  pango_context_set_language(context_.get(), pango_language_from_string("de-de"));
  // Left to right unless a layout reads right to left (see readsRightToLeft).
  pango_context_set_base_dir(context_.get(), PANGO_DIRECTION_LTR);
}

void ShapingContext::setSize(PangoFontDescription* description, double size) {
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  fontSizes_.insert(pango_font_description_get_size(description));
}

void ShapingContext::restart() {
  fontSizes_.clear();
  context_.reset();
  fontMap_.reset();
  open();
  ++generation_;
}

ShapingContext& shapingContext() {
  thread_local ShapingContext context;
  return context;
}

void boundFontSizes() {
  if (shapingContext().fontSizes() > kFontSizeLimit) shapingContext().restart();
}

double points(int units) { return static_cast<double>(units) / PANGO_SCALE; }

namespace {

/// Whether `text` reads right to left: every paragraph with a letter in it begins with a
/// right-to-left one (a Hebrew or Arabic title). A text our views compose around a name
/// ("14:15 · <title>", "📝 <title>") reads left to right, its parts in the order written.
bool readsRightToLeft(std::string_view text) {
  bool any = false;
  bool paragraphStart = true;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c == '\n' || c == 0x2029) {
      paragraphStart = true;
      continue;
    }
    if (!paragraphStart || g_unichar_isspace(c)) continue;
    paragraphStart = false;
    switch (u_charDirection(static_cast<UChar32>(c))) {
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC: any = true; break;
      default: {
        // A paragraph without any letter (a figure, an emoji) takes no side.
        for (const char* q = p; q < text.data() + text.size() && *q != '\n'; q = g_utf8_next_char(q)) {
          const auto d = u_charDirection(static_cast<UChar32>(g_utf8_get_char(q)));
          if (d == U_LEFT_TO_RIGHT || d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return false;
        }
      }
    }
  }
  return any;
}

/// Pango turns a left alignment into a right one for a right-to-left paragraph; asking
/// for the opposite keeps the alignment the row asked for.
PangoAlignment alignmentFor(TextAlignment alignment, bool rightToLeft) {
  const PangoAlignment a = pangoAlignment(alignment);
  if (!rightToLeft) return a;
  if (a == PANGO_ALIGN_LEFT) return PANGO_ALIGN_RIGHT;
  if (a == PANGO_ALIGN_RIGHT) return PANGO_ALIGN_LEFT;
  return a;
}

bool softHyphenAt(std::string_view text, std::size_t at) { return text.substr(at, kSoftHyphen.size()) == kSoftHyphen; }

/// Hyphens only after soft hyphens: Pango would otherwise put one at any break inside a
/// word, where no dictionary says it may go.
void hyphensAfterSoftHyphensOnly(PangoAttrList* attrs, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t at = text.find(kSoftHyphen); at != std::string_view::npos; at = text.find(kSoftHyphen, at + 1)) {
    const std::size_t after = at + kSoftHyphen.size();
    if (after >= text.size()) break;
    insert(attrs, pango_attr_insert_hyphens_new(FALSE), from, after);
    from = static_cast<std::size_t>(g_utf8_next_char(text.data() + after) - text.data());
  }
  if (from < text.size()) insert(attrs, pango_attr_insert_hyphens_new(FALSE), from, text.size());
}

ShapedText layOut(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                  TextAlignment alignment, SoftHyphens softHyphens) {
  PangoLayoutPtr layout(pango_layout_new(shapingContext().context()));
  const std::string written = joinedText(runs);
  const std::string text = softHyphens.apply(written);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  if (!runs.empty()) {
    pango_layout_set_font_description(layout.get(), describe(runs.front().font, scale).get());
  }
  const PangoAttrListPtr attrs(pango_attr_list_new());
  int endAllowance = 0;
  std::size_t writtenStart = 0;
  for (const auto& run : runs) {
    const std::size_t writtenEnd = writtenStart + run.text.size();
    const std::size_t start = softHyphens.shaped(writtenStart);
    const std::size_t end = softHyphens.shaped(writtenEnd);
    if (end > start) {
      insert(attrs.get(), pango_attr_font_desc_new(describe(run.font, scale).get()), start, end);
      if (run.tracking != 0) {
        insert(attrs.get(), pango_attr_letter_spacing_new(pangoUnits(run.tracking * scale)), start, end);
      }
      if (run.font.monospacedDigits) {
        // A wider layout moves lines that are not leading-aligned, so there the ends stay.
        endAllowance += evenDigits(attrs.get(), run, scale, start, text.size(), alignment == TextAlignment::leading);
      }
      insert(attrs.get(),
             pango_attr_foreground_new(channel(run.color.r), channel(run.color.g),
                                       channel(run.color.b)),
             start, end);
      // Pango reads an alpha of 0 as "unset"; the smallest real alpha is close enough.
      insert(attrs.get(), pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color.a))),
             start, end);
    }
    writtenStart = writtenEnd;
  }
  hyphensAfterSoftHyphensOnly(attrs.get(), text);
  pango_layout_set_attributes(layout.get(), attrs.get());
  if (width) {
    pango_layout_set_width(layout.get(), pangoUnits(std::max(0.0, *width)) + endAllowance);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  const bool rightToLeft = readsRightToLeft(text);
  pango_layout_set_auto_dir(layout.get(), rightToLeft);
  pango_layout_set_alignment(layout.get(), alignmentFor(alignment, rightToLeft));
  return {std::move(layout), std::move(softHyphens)};
}

bool partOfWord(gunichar c) { return g_unichar_isalpha(c) || g_unichar_ismark(c); }

/// Offsets of the lines after the first, in the shaped text.
std::vector<std::size_t> lineStarts(PangoLayout* layout) {
  std::vector<std::size_t> out;
  const int lines = pango_layout_get_line_count(layout);
  for (int i = 1; i < lines; ++i) {
    out.push_back(static_cast<std::size_t>(pango_layout_get_line_readonly(layout, i)->start_index));
  }
  return out;
}

/// Whether the line starting at `at` broke off the one before inside a word: at a soft
/// hyphen, or between two characters where no line may break.
bool brokeInsideWord(PangoLayout* layout, std::size_t at) {
  const char* text = pango_layout_get_text(layout);
  if (at >= kSoftHyphen.size() && softHyphenAt(text, at - kSoftHyphen.size())) return true;
  gint count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  const auto character = g_utf8_pointer_to_offset(text, text + at);
  return character < count && !attrs[character].is_line_break;
}

/// Soft hyphens at the dictionary's points of every word the lines of `shaped` break
/// between two characters.
SoftHyphens hyphensForBrokenWords(PangoLayout* shaped) {
  const std::string_view text = pango_layout_get_text(shaped);
  SoftHyphens hyphens;
  std::size_t wordEnd = 0;
  for (const std::size_t at : lineStarts(shaped)) {
    if (at < wordEnd || at == 0 || at >= text.size() || !brokeInsideWord(shaped, at)) continue;
    const char* begin = text.data() + at;
    while (begin > text.data()) {
      const char* before = g_utf8_prev_char(begin);
      if (!partOfWord(g_utf8_get_char(before))) break;
      begin = before;
    }
    const char* end = text.data() + at;
    while (end < text.data() + text.size() && partOfWord(g_utf8_get_char(end))) end = g_utf8_next_char(end);
    const auto wordStart = static_cast<std::size_t>(begin - text.data());
    wordEnd = static_cast<std::size_t>(end - text.data());
    for (const std::size_t point : hyphenationPoints(text.substr(wordStart, wordEnd - wordStart))) {
      hyphens.at.push_back(wordStart + point);
    }
  }
  return hyphens;
}

}  // namespace

ShapedText shapeRuns(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                     TextAlignment alignment) {
  ShapedText plain = layOut(runs, scale, width, alignment, {});
  if (!width) return plain;
  SoftHyphens hyphens = hyphensForBrokenWords(plain.layout.get());
  if (hyphens.at.empty()) return plain;
  return layOut(runs, scale, width, alignment, std::move(hyphens));
}

PangoLayoutPtr shapeInFamily(const std::string& text, const char* family, double size) {
  PangoLayoutPtr layout(pango_layout_new(shapingContext().context()));
  const PangoFontDescriptionPtr d(pango_font_description_new());
  pango_font_description_set_family(d.get(), family);
  shapingContext().setSize(d.get(), size);
  pango_layout_set_font_description(layout.get(), d.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

TextExtent extentOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {pango_layout_get_line_count(layout), points(logical.width), points(logical.height)};
}

TextExtent extentOf(const ShapedText& shaped) {
  TextExtent extent = extentOf(shaped.layout.get());
  for (const std::size_t at : lineStarts(shaped.layout.get())) {
    extent.breaksInsideWord = extent.breaksInsideWord || brokeInsideWord(shaped.layout.get(), at);
  }
  return extent;
}

}  // namespace ui::layout
