/*
 * Renders a bundle's gallery. writeGallery creates the folder, then for each widget and each
 * family it supports picks one entry and draws it in both colour schemes and both modes listed
 * here. It names each PNG with galleryFileName and collects a GalleryPicture for it. Only after
 * every picture is drawn does galleryIndex turn that list into an HTML page grouped by widget and
 * family, written atomically as index.html. The first failure stops everything.
 */
#include "host/gallery.hpp"

#include <fmt/format.h>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/read_round.hpp"
#include "host/drawing.hpp"
#include "host/entry.hpp"
#include "platform/foundation/file_error.hpp"

namespace host {
namespace {

constexpr ui::ColorScheme kSchemes[] = {ui::ColorScheme::light, ui::ColorScheme::dark};
// Vibrant is never drawn for the gallery.
constexpr WidgetRenderingMode kModes[] = {WidgetRenderingMode::fullColor, WidgetRenderingMode::accented};

std::string_view schemeName(ui::ColorScheme scheme) { return scheme == ui::ColorScheme::dark ? "dark" : "light"; }
std::string_view modeShortName(WidgetRenderingMode mode) {
  // Full colour is shortened to "full"; other modes use their renderingModeName.
  return mode == WidgetRenderingMode::fullColor ? "full" : renderingModeName(mode);
}
std::string_view schemeCaption(ui::ColorScheme scheme) { return scheme == ui::ColorScheme::dark ? "dunkel" : "hell"; }
std::string_view modeCaption(WidgetRenderingMode mode) {
  switch (mode) {
    case WidgetRenderingMode::fullColor: return "volle Farbe";
    case WidgetRenderingMode::accented: return "getönt";
    case WidgetRenderingMode::vibrant: return "hell auf dunkel";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

// Escapes the five characters that matter in element text and in single- or double-quoted
// attributes, e.g. a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
std::string escapeHTML(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

constexpr std::string_view kStyle = R"(
  body { font-family: Inter, system-ui, sans-serif; margin: 2rem; background: #8c929c; color: #14171c; }
  h1 { margin: 0 0 .25rem; }
  section { margin: 2.5rem 0; }
  h2 { margin-bottom: .25rem; }
  h2 small { font-weight: normal; opacity: .6; font-size: .7em; }
  h3 { margin: 1.25rem 0 .5rem; font-weight: 600; }
  .row { display: flex; flex-wrap: wrap; gap: 1.25rem; align-items: flex-start; }
  figure { margin: 0; }
  figcaption { font-size: .8rem; margin-top: .35rem; opacity: .75; }
  img { display: block; }
)";

}  // namespace

std::string galleryFileName(std::string_view kind, widgetkit::WidgetFamily family, ui::ColorScheme scheme,
                            WidgetRenderingMode mode) {
  // With fullColor and light the name ends in "-light-full.png".
  return fmt::format("{}-{}-{}-{}.png", kind, widgetkit::shortFamilyName(family), schemeName(scheme), modeShortName(mode));
}

std::string galleryIndex(const widgetkit::WidgetBundle& bundle, const std::vector<GalleryPicture>& pictures,
                         foundation::Date now) {
  std::string html = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Widget-Galerie</title>\n"
      "<style>{}</style>\n</head>\n<body>\n<h1>Widget-Galerie</h1>\n<p>Stand: {}</p>\n",
      kStyle, escapeHTML(foundation::formatISO8601(now, foundation::TimeZone::current())));
  // One section per widget in bundle order, its id the kind, so index.html#kind links to it.
  for (const auto& widget : bundle.widgets()) {
    const auto& d = widget.declaration();
    html += fmt::format("<section id=\"{0}\">\n<h2>{1} <small>{0}</small></h2>\n<p>{2}</p>\n", escapeHTML(d.kind),
                        escapeHTML(d.displayName), escapeHTML(d.description));
    for (const auto family : d.supportedFamilies) {
      // Images are sized in points from displaySize, so a PNG drawn at scale 2 shows at half its
      // pixel size.
      const widgetkit::Size size = widgetkit::displaySize(family);
      std::string figures;
      for (const auto& picture : pictures) {
        // Scans all pictures for this kind and family, keeping their order from writeGallery.
        if (picture.kind != d.kind || picture.family != family) continue;
        const auto caption = fmt::format("{} · {}", schemeCaption(picture.scheme), modeCaption(picture.mode));
        figures += fmt::format(
            "<figure><img src=\"{}\" width=\"{}\" height=\"{}\" alt=\"{}, {}, {}\">"
            "<figcaption>{}</figcaption></figure>\n",
            escapeHTML(picture.fileName), size.width, size.height, escapeHTML(d.displayName), widgetkit::shortFamilyName(family),
            escapeHTML(caption), escapeHTML(caption));
      }
      // A family without pictures gets no heading.
      if (figures.empty()) continue;
      html += fmt::format("<h3>{}</h3>\n<div class=\"row\">\n{}</div>\n", widgetkit::shortFamilyName(family), figures);
    }
    html += "</section>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

HostResult<std::vector<GalleryPicture>> writeGallery(const widgetkit::WidgetBundle& bundle, const GalleryOptions& options) {
  if (const auto created = foundation::createDirectories(options.folder); created.failed()) {
    return HostError::failure(fmt::format("Der Ordner {} kann nicht angelegt werden: {}", options.folder.string(),
                                 created.error().description()));
  }
  std::vector<GalleryPicture> pictures;
  // Lives until writeGallery returns, spanning every chooseEntry and drawEntry call.
  const foundation::ReadRound round;  // every picture from one version of the files
  for (const auto& widget : bundle.widgets()) {
    for (const auto family : widget.declaration().supportedFamilies) {
      // One entry per widget and family, with a default configuration, reused for its four
      // pictures: 2 schemes × 2 modes.
      auto entry = chooseEntry(widget, widgetkit::WidgetConfiguration{}, family, options.source, std::nullopt, options.now);
      if (!entry) return entry.error();
      for (const auto scheme : kSchemes) {
        for (const auto mode : kModes) {
          GalleryPicture picture{widget.kind(), family, scheme, mode, galleryFileName(widget.kind(), family, scheme, mode)};
          const DrawingOptions drawing{family, scheme, mode, options.scale};
          const auto drawn = drawEntry(widget, entry.value(), drawing, options.folder / picture.fileName);
          // Pictures already drawn stay in the folder, and no index is written.
          if (drawn.failed()) return drawn.error();
          pictures.push_back(std::move(picture));
        }
      }
    }
  }
  const auto index = options.folder / "index.html";
  // Written last, so the page never lists a picture that was not drawn.
  const auto written = foundation::writeFileAtomically(index, galleryIndex(bundle, pictures, options.now));
  if (written.failed()) {
    return HostError::failure(fmt::format("{} kann nicht geschrieben werden: {}", index.string(), written.error().description()));
  }
  return pictures;
}

}  // namespace host
