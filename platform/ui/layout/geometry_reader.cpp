/*
 * Sizes the geometry reader to its proposal and lays out content built from the size it was placed
 * with.
 */
#include "platform/ui/layout/geometry_reader.hpp"

#include "platform/ui/layout/context.hpp"
#include "platform/ui/shape_geometry.hpp"

namespace ui::layout {

Size GeometryReaderNode::sizeThatFits(const ProposedSize& p, const Context&) const {
  return {p.width.value_or(kDefaultShapeSize), p.height.value_or(kDefaultShapeSize)};
}

void GeometryReaderNode::place(const Rect& bounds, const ProposedSize&, const Context& ctx,
                               ElementSink& sink) const {
  const View& content = ctx.session().built(this, &ctx.env(), bounds.size,
                                            [&] { return content_(GeometryProxy{bounds.size}); });
  // The content is proposed exactly the bounds' size but keeps its own reported size, placed from
  // the top-leading corner.
  const auto cp = ProposedSize::exactly(bounds.size);
  ctx.place(content, Rect{bounds.origin, ctx.size(content, cp)}, cp, sink);
}

}  // namespace ui::layout
