/*
 * Builds the root environment from render options and lays a view out in the widget's bounds,
 * collecting the widget URL and container background that the placed views report.
 */
#include "platform/ui/render/render_options.hpp"

#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/zstack.hpp"

namespace ui {

EnvironmentValues rootEnvironment(const RenderOptions& options) {
  EnvironmentValues env;
  env.colorScheme = options.colorScheme;
  env.widgetRenderingMode = options.renderingMode;
  env.widgetFamily = options.family;
  env.referenceDate = options.entryDate;
  env.translations = options.translations;
  // The host's change runs last, so it can override any value copied above.
  if (options.environment) options.environment(env);
  return env;
}

LaidOutWidget layoutWidget(const View& view, const RenderOptions& options) {
  const Rect bounds{{0, 0}, options.size};
  layout::Session session(rootEnvironment(options), bounds, options.accentColor);
  layout::Context ctx(session.rootEnvironment(), session);

  LaidOutWidget out;
  out.root.kind = ElementKind::widget;
  out.root.frame = bounds;
  layout::ElementSink sink(out.root);
  const auto proposal = layout::ProposedSize::exactly(options.size);
  const Size size = ctx.size(view, proposal);
  // The view may answer a size other than the proposal and is then centred: a 100 by 40 view in
  // 170 by 170 bounds gets origin (35, 65).
  const Point o = layout::alignedOrigin(Alignment::center, options.size, size);
  ctx.place(view, Rect{o, size}, proposal, sink);
  out.widgetURL = sink.widgetURL;
  out.containerBackground = std::move(sink.containerBackground);
  return out;
}

}  // namespace ui
