/*
 * Turns text and symbol views into laid-out elements. A TextNode first resolves its pieces against
 * the context's environment into a TextSpec of styled runs. It then widens the proposal so the
 * first word fits, when the environment asks for that, and measures the spec with fitText.
 * sizeThatFits, firstBaseline and place each resolve and fit afresh, so for the same proposal they
 * all reach the same fitText cache entry. place emits one text element with the fitted block, the
 * scaled font and an absolute baseline; a SymbolNode does the same through fitSymbol with the
 * effective font and foreground.
 */
#include "platform/ui/layout/text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/ui/layout/context.hpp"
#include "platform/ui/symbols.hpp"

namespace ui::layout {

namespace {

// A gradient paint is reduced to its first stop, and an empty gradient to clear, so every run gets
// one flat colour.
Color firstColor(const Paint& paint) {
  if (const auto* c = std::get_if<Color>(&paint)) return *c;
  const auto& g = std::get<LinearGradient>(paint);
  return g.colors.empty() ? Color::clear() : g.colors.front();
}

// Resolves a colour against the colour scheme, widget rendering mode, accentability and the
// session's accent colour. Run colours and decoration colours all pass through here.
RGBA drawn(const Color& c, const Context& ctx) {
  const auto& env = ctx.env();
  return drawnColor(c, env.colorScheme, env.widgetRenderingMode, env.accentable,
                    ctx.session().accentColor());
}

// Plain strings pass as they are, and keys go through the environment's translations. Relative
// dates are measured from the environment's reference date, or from now when none is set, so a
// fixed reference date makes the text repeatable.
std::string contentText(const TextContent& content, const EnvironmentValues& env) {
  if (const auto* s = std::get_if<std::string>(&content)) return *s;
  if (const auto* key = std::get_if<LocalizedStringKey>(&content)) {
    return localizedString(*key, env.translations.get());
  }
  const auto& relative = std::get<RelativeDate>(content);
  return relativeDateText(relative.date, env.referenceDate.value_or(foundation::Date::now()));
}

/// True for a byte that starts or continues a word: ASCII letters and digits and the
/// Latin letters beyond ASCII (their UTF-8 lead bytes); emoji and marks are not.
bool wordByte(unsigned char c) { return std::isalnum(c) || (c >= 0xC3 && c <= 0xC9); }

/// The runs of `request` up to the end of its first word (leading emoji and marks
/// included), with "…" after it when more follows; none when the text is empty.
std::optional<TextSpec> firstWord(const TextSpec& request) {
  // The word keeps the request's alignment but gets one line and a minimum scale of 1, so it is
  // measured at full size.
  TextSpec out{{}, 1, request.alignment, 1};
  // inWord carries over between runs, so a word that starts in one run ends at the first blank or
  // newline of a later run. Example: for the runs "📝 " and "Hausarbeit abgeben", the emoji and its
  // blank do not start a word and are kept. "Hausarbeit" starts one, and the blank after it ends
  // the cut, giving the runs "📝 " and "Hausarbeit…".
  bool inWord = false;
  for (std::size_t r = 0; r < request.runs.size(); ++r) {
    const TextRunSpec& run = request.runs[r];
    TextRunSpec kept = run;
    // Each kept run copies its run's style and collects only the bytes up to the cut.
    kept.text.clear();
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const auto c = static_cast<unsigned char>(run.text[i]);
      // The break is checked before the byte is kept, so the blank itself is dropped and "…" takes
      // its place.
      if (inWord && (c == ' ' || c == '\n')) {
        kept.text += "…";
        out.runs.push_back(std::move(kept));
        return out;
      }
      // Only ASCII letters and digits and lead bytes 0xC3–0xC9 set inWord. Continuation bytes and
      // emoji bytes are kept but never start a word.
      if (wordByte(c)) inWord = true;
      kept.text.push_back(run.text[i]);
    }
    // A run with no break in it is kept whole, even when its text is empty.
    out.runs.push_back(std::move(kept));
  }
  // Only a request with no runs gives none; runs whose texts are all empty still give a spec.
  if (out.runs.empty()) return std::nullopt;
  return out;
}

/// The proposal a text is measured with: at least its first word wide when it keeps it.
ProposedSize keepingFirstWord(const TextSpec& request, const ProposedSize& p, const EnvironmentValues& env) {
  // The proposal passes unchanged unless the environment asks to keep the first word and the width
  // is finite. An unspecified or infinite width already leaves room for any word.
  if (!env.keepsFirstWord || !p.width || std::isinf(*p.width)) return p;
  const std::optional<TextSpec> word = firstWord(request);
  if (!word) return p;
  // Clamping keeps the bound positive and no larger than the word's natural width, whatever factor
  // the environment holds.
  const double smallest = std::clamp(request.minimumScaleFactor, 0.05, 1.0);
  // The word is measured unconstrained and scaled by the smallest factor the text may shrink to.
  // For example, a word 60 points wide with minimumScaleFactor 0.5 needs at least 30 points.
  const double least = fitText(*word, {std::nullopt, std::nullopt}).size.width * smallest;
  // Only the width is raised; the height limit is kept, and a proposal that is already wide enough
  // passes as it is.
  return *p.width < least ? ProposedSize{least, p.height} : p;
}

}  // namespace

// The line limit, alignment and minimum scale apply to the whole text; each piece becomes one run,
// in order.
TextSpec TextNode::resolve(const Context& ctx) const {
  const auto& env = ctx.env();
  TextSpec request;
  request.lineLimit = env.lineLimit;
  request.alignment = env.multilineTextAlignment;
  request.minimumScaleFactor = env.minimumScaleFactor;
  for (const auto& piece : pieces_) {
    const TextStyle& style = piece.style;
    TextRunSpec run;
    run.text = contentText(piece.content, env);
    // A piece's own font replaces the environment's font as a whole. The style's weight and
    // monospaced digits are then applied on top of either font.
    run.font = style.font.value_or(env.effectiveFont());
    if (style.weight) run.font.weight = *style.weight;
    if (style.monospacedDigit) run.font.monospacedDigits = true;
    // The colour is kept unresolved here, so decorations without a colour of their own inherit it
    // before it is drawn.
    const Color color = firstColor(style.foreground.value_or(env.effectiveForeground()));
    run.color = drawn(color, ctx);
    run.tracking = style.tracking.value_or(env.tracking);
    // A decoration is emitted only when it is present and active; its colour defaults to the run's
    // foreground.
    if (style.underline && style.underline->active) {
      run.underline = drawn(style.underline->color.value_or(color), ctx);
    }
    if (style.strikethrough && style.strikethrough->active) {
      run.strikethrough = drawn(style.strikethrough->color.value_or(color), ctx);
    }
    request.runs.push_back(std::move(run));
  }
  return request;
}

// Resolving and adjusting the proposal the same way as firstBaseline and place gives the same
// cache key, so the three calls agree on one fit.
Size TextNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  const TextSpec request = resolve(ctx);
  return fitText(request, keepingFirstWord(request, p, ctx.env())).size;
}

std::optional<double> TextNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  const TextSpec request = resolve(ctx);
  return fitText(request, keepingFirstWord(request, p, ctx.env())).firstBaseline;
}

void TextNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                     ElementSink& sink) const {
  const TextSpec request = resolve(ctx);
  const TextFit fit = fitText(request, keepingFirstWord(request, p, ctx.env()));
  Element e = makeElement(ElementKind::text, bounds, ctx.env());
  e.text = fit.displayed;
  // The first run's font scaled by the fit's scale, so a shrunk text reports the size it is drawn
  // at; with no runs the element keeps its default font.
  if (!request.runs.empty()) e.font = request.runs.front().font.scaled(fit.scale);
  const auto& first = pieces_.empty() ? TextStyle{} : pieces_.front().style;
  // Unlike the run colours, the element keeps the first piece's paint unresolved, gradient
  // included.
  e.color = first.foreground.value_or(ctx.env().effectiveForeground());
  e.numericTextTransition = ctx.env().numericTextTransition;
  e.textBlock = fit.block;
  // The fit's baseline is relative to the text's top, so the frame's top is added to make it
  // absolute.
  e.baseline = bounds.minY() + fit.firstBaseline;
  e.lineCount = fit.lineCount;
  sink.add(std::move(e));
}

// Proposals play no part, so a symbol's size depends only on its name, the effective font and the
// drawn foreground colour.
SymbolFit SymbolNode::fit(const Context& ctx) const {
  const Color color = firstColor(ctx.env().effectiveForeground());
  return fitSymbol(symbolLigature(name_), ctx.env().effectiveFont(), drawn(color, ctx));
}

Size SymbolNode::sizeThatFits(const ProposedSize&, const Context& ctx) const {
  return fit(ctx).size;
}

std::optional<double> SymbolNode::firstBaseline(const ProposedSize&, const Context& ctx) const {
  return fit(ctx).baseline;
}

void SymbolNode::place(const Rect& bounds, const ProposedSize&, const Context& ctx,
                       ElementSink& sink) const {
  const SymbolFit f = fit(ctx);
  Element e = makeElement(ElementKind::symbol, bounds, ctx.env());
  // The element's text is the symbol name, while its glyph is the ligature, which is none for an
  // unknown name.
  e.text = name_;
  e.glyph = symbolLigature(name_);
  e.font = ctx.env().effectiveFont();
  e.color = ctx.env().effectiveForeground();
  e.textBlock = f.block;
  e.baseline = bounds.minY() + f.baseline;
  e.lineCount = 1;
  sink.add(std::move(e));
}

}  // namespace ui::layout
