// What every kind of view does in layout: choose a size for a proposal, report its
// first text baseline, and place itself (emitting elements) in the bounds its parent
// gives it.
//
// Nodes are immutable and shared; a `ui::View` holds one. Layout is written against
// `Context`, which carries the environment and caches repeated measurements.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/geometry.hpp"
#include "platform/ui/layout/proposal.hpp"

namespace ui {
class View;
}

namespace ui::layout {

class Context;
class ElementSink;

class Node {
 public:
  virtual ~Node() = default;

  /// The size this view chooses when offered `p`. Call through `Context::size`, which
  /// caches.
  virtual Size sizeThatFits(const ProposedSize& p, const Context& ctx) const = 0;

  /// Distance from the top edge to the baseline of the first line of text inside, for
  /// the size chosen for `p`; none when there is no text.
  virtual std::optional<double> firstBaseline(const ProposedSize&, const Context&) const {
    return std::nullopt;
  }

  /// Emits this view's elements for `bounds` (the size it chose for `p`, placed).
  virtual void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
                     ElementSink& sink) const = 0;

  /// A spacer's minimum length; stacks size spacers themselves, last.
  virtual std::optional<double> spacerMinLength() const { return std::nullopt; }

  /// The views of a group, which a stack takes as its own children.
  virtual const std::vector<View>* groupChildren() const { return nullptr; }
};

}  // namespace ui::layout
