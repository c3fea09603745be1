#include "platform/ui/layout/text.hpp"

#include "platform/ui/layout/context.hpp"
#include "platform/ui/symbols.hpp"

namespace ui::layout {

namespace {

Color firstColor(const Paint& paint) {
  if (const auto* c = std::get_if<Color>(&paint)) return *c;
  const auto& g = std::get<LinearGradient>(paint);
  return g.colors.empty() ? Color::clear() : g.colors.front();
}

RGBA drawn(const Color& c, const Context& ctx) {
  const auto& env = ctx.env();
  return drawnColor(c, env.colorScheme, env.widgetRenderingMode, env.accentable,
                    ctx.session().accentColor());
}

std::string contentText(const TextContent& content, const EnvironmentValues& env) {
  if (const auto* s = std::get_if<std::string>(&content)) return *s;
  if (const auto* key = std::get_if<LocalizedStringKey>(&content)) {
    return localizedString(*key, env.translations.get());
  }
  const auto& relative = std::get<RelativeDate>(content);
  return relativeDateText(relative.date, env.referenceDate.value_or(foundation::Date::now()));
}

}  // namespace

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
    run.font = style.font.value_or(env.effectiveFont());
    if (style.weight) run.font.weight = *style.weight;
    if (style.monospacedDigit) run.font.monospacedDigits = true;
    const Color color = firstColor(style.foreground.value_or(env.effectiveForeground()));
    run.color = drawn(color, ctx);
    run.tracking = style.tracking.value_or(env.tracking);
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

Size TextNode::sizeThatFits(const ProposedSize& p, const Context& ctx) const {
  return fitText(resolve(ctx), p).size;
}

std::optional<double> TextNode::firstBaseline(const ProposedSize& p, const Context& ctx) const {
  return fitText(resolve(ctx), p).firstBaseline;
}

void TextNode::place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                     ElementSink& sink) const {
  const TextSpec request = resolve(ctx);
  const TextFit fit = fitText(request, p);
  Element e = makeElement(ElementKind::text, bounds, ctx.env());
  e.text = fit.displayed;
  if (!request.runs.empty()) e.font = request.runs.front().font.scaled(fit.scale);
  const auto& first = pieces_.empty() ? TextStyle{} : pieces_.front().style;
  e.color = first.foreground.value_or(ctx.env().effectiveForeground());
  e.numericTextTransition = ctx.env().numericTextTransition;
  e.textBlock = fit.block;
  e.baseline = bounds.minY() + fit.firstBaseline;
  e.lineCount = fit.lineCount;
  sink.add(std::move(e));
}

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
