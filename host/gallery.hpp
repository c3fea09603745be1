// The gallery: every widget of a bundle in every family it supports, light and dark,
// in full colour and accented, as PNGs in one folder, with an `index.html` that shows
// them grouped by widget and family.
//
//   host::GalleryOptions options{.folder = "gallery", .source = EntrySource::preview};
//   auto written = host::writeGallery(bundle, options);   // the pictures, or an error
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/options.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace host {

struct GalleryOptions {
  std::filesystem::path folder = "gallery";
  /// `preview` asks each provider for its quick look, as a widget gallery does.
  EntrySource source = EntrySource::preview;
  foundation::Date now;
  double scale = 2;
};

/// One picture of the gallery, its file name relative to the folder.
struct GalleryPicture {
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  ui::ColorScheme scheme = ui::ColorScheme::light;
  WidgetRenderingMode mode = WidgetRenderingMode::fullColor;
  std::string fileName;
};

/// The file name of one picture, e.g. "BoardTasks-medium-dark-accented.png".
std::string galleryFileName(std::string_view kind, widgetkit::WidgetFamily family, ui::ColorScheme scheme,
                            WidgetRenderingMode mode);

/// The page that shows the pictures, grouped by widget (in bundle order) and family.
std::string galleryIndex(const widgetkit::WidgetBundle& bundle, const std::vector<GalleryPicture>& pictures,
                         foundation::Date now);

/// Draws every picture and writes `index.html`. Stops at the first failure.
HostResult<std::vector<GalleryPicture>> writeGallery(const widgetkit::WidgetBundle& bundle, const GalleryOptions& options);

}  // namespace host
