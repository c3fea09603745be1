/*
 * Draws each entry shown for a placed widget to <folder>/<id>.png, always in the light,
 * full-colour look at the folder's scale. Each drawn picture is logged; a failed drawing goes to
 * the error stream, and returning false lets the host retry it.
 */
#include "host/picture_folder.hpp"

#include <fmt/format.h>

#include "host/drawing.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {

std::filesystem::path PictureFolder::pictureFile(const widgetkit::InstalledWidget& placed) const {
  return folder_ / (placed.id + ".png");
}

bool PictureFolder::show(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry, bool) {
  const DrawingOptions drawing{placed.family, ui::ColorScheme::light, WidgetRenderingMode::fullColor, scale_};
  const auto file = pictureFile(placed);
  if (const auto drawn = drawEntry(widget, entry, drawing, file); drawn.failed()) {
    err_ << foundation::terminalSafe(drawn.error().message) << '\n' << std::flush;
    return false;
  }
  log_ << fmt::format("{} ({}) gezeichnet: {}\n", placed.kind, placed.id, foundation::terminalSafe(file.string()))
       << std::flush;
  return true;
}

// Removal errors, such as a picture never drawn, are ignored.
void PictureFolder::withdraw(const widgetkit::InstalledWidget& placed) {
  std::error_code ignored;
  std::filesystem::remove(pictureFile(placed), ignored);
}

}  // namespace host
