/*
 * Turns one timeline entry into a laid-out view and a drawn file. `renderOptions` derives the
 * render settings from the family's display size and the drawing options. `layOutEntry` asks the
 * widget for the entry's view, pads it unless the widget disables margins, and lays it out with
 * those settings. `drawEntry` checks the file ending, lays the entry out, renders the bytes for
 * the path's format and writes them atomically. `layOutEntry` and `drawEntry` are
 * function-try-blocks, so any exception inside becomes a failure result instead of leaving the
 * function.
 */
#include "host/drawing.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/foundation/atomic_write.hpp"
#include "platform/ui/render/renderer.hpp"
#include "host/failure.hpp"
#include "platform/foundation/file_error.hpp"

namespace host {

ui::RenderOptions renderOptions(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry, const DrawingOptions& options) {
  // The size is in points for the family; the device scale is passed separately, so a PNG at scale
  // 2 has twice the pixels of each dimension.
  const widgetkit::Size size = widgetkit::displaySize(options.family);
  ui::RenderOptions render;
  render.size = {size.width, size.height};
  render.scale = options.scale;
  render.colorScheme = options.scheme;
  render.renderingMode = options.mode;
  render.family = options.family;
  render.kind = widget.kind();
  render.entryDate = entry.date();
  render.cornerRadius = kHostCornerRadius;
  return render;
}

HostResult<ui::LaidOutWidget> layOutEntry(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
                                          const DrawingOptions& options) try {
  auto view = widget.view(entry);
  // An empty view becomes a failure that names the widget's kind.
  if (!view) return HostError::failure(fmt::format("{} kann diesen Eintrag nicht zeigen", widget.kind()));
  // padding returns a new view, which replaces the old one.
  if (!widget.declaration().contentMarginsDisabled) *view = view->padding(kHostContentMargin);
  return ui::layoutWidget(*view, renderOptions(widget, entry, options));
} catch (...) {
  return failureInFlight(fmt::format("{} konnte nicht gezeichnet werden", widget.kind()));
}

bool isDrawingFile(const std::filesystem::path& path) {
  // The ending is compared exactly: "a.PNG" is refused, and "a.tar.png" is accepted because only
  // the last extension counts.
  static constexpr std::array<std::string_view, 4> endings{".png", ".svg", ".pdf", ".json"};
  const std::string ending = path.extension().string();
  return std::find(endings.begin(), endings.end(), ending) != endings.end();
}

HostOutcome drawEntry(const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry, const DrawingOptions& options,
                      const std::filesystem::path& path) try {
  // Checked before layout, so an unknown ending costs no drawing.
  if (!isDrawingFile(path)) {
    return HostOutcome::failure(
        HostError{fmt::format("Unbekanntes Dateiformat: {} (.png, .svg, .pdf oder .json)", path.string())});
  }
  auto laidOut = layOutEntry(widget, entry, options);
  if (!laidOut) return HostOutcome::failure(laidOut.error());
  // Built from the same inputs as inside layOutEntry, so the renderer sees the same settings the
  // layout used.
  const auto render = renderOptions(widget, entry, options);
  // Every format is drawn whole first and then replaces the file atomically: a viewer of the
  // live host's pictures never reads half a file, and a full disk leaves no torn one behind.
  const auto bytes = ui::renderFileContent(laidOut.value(), render, path);
  if (!bytes) {
    return HostOutcome::failure(HostError::failure(fmt::format("{} konnte nicht gezeichnet werden", widget.kind())));
  }
  if (const auto written = foundation::writeFileAtomically(path, *bytes); written.failed()) {
    return HostOutcome::failure(HostError::failure(
        fmt::format("{} kann nicht geschrieben werden: {}", path.string(), written.error().description())));
  }
  return {};
} catch (...) {
  // Running out of memory while drawing one widget must not end the live host.
  return HostOutcome::failure(failureInFlight(fmt::format("{} konnte nicht gezeichnet werden", widget.kind())));
}

}  // namespace host
