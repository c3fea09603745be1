// Text and symbol views in layout.
//
// A text resolves its runs against the environment (font, colour, tracking, line limit,
// alignment, minimum scale factor, translations, reference date) and is measured by the
// text engine: an unspecified width gives its natural one-line width, a finite width
// wraps, limits lines and truncates. A symbol is sized like a one-glyph text of its font.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/layout/node.hpp"
#include "platform/ui/layout/symbol_fitting.hpp"
#include "platform/ui/layout/text_engine.hpp"
#include "platform/ui/text.hpp"

namespace ui::layout {

class TextNode final : public Node {
 public:
  explicit TextNode(std::vector<TextPiece> pieces) : pieces_(std::move(pieces)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

  TextSpec resolve(const Context& ctx) const;

 private:
  std::vector<TextPiece> pieces_;
};

class SymbolNode final : public Node {
 public:
  explicit SymbolNode(std::string name) : name_(std::move(name)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  SymbolFit fit(const Context& ctx) const;
  std::string name_;
};

}  // namespace ui::layout
