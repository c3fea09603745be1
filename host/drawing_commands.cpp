/*
 * Implements the render, timeline and gallery commands on a `CommandContext`. Each one checks its
 * argument count first, then its options, resolves the widget through `resolveShown` where it
 * needs one, and returns an `ExitStatus`. Failures go through `context.fail`, or `failAtRunTime`
 * for a folder that cannot be created. render draws one chosen entry into an existing folder.
 * timeline fetches the whole timeline, can draw every entry as a numbered PNG into a folder it
 * creates, and prints a report. gallery hands over to `writeGallery` and prints what was written.
 */
#include "host/drawing_commands.hpp"

#include <fmt/format.h>

#include "host/command_printers.hpp"
#include "host/gallery.hpp"
#include "host/entry.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/foundation/utf8_text.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {
namespace {

using foundation::Date;

/// Files are only written into folders that are there: a typo must not leave new folders behind.
HostOutcome expectFolderOf(const std::filesystem::path& file) {
  // A bare file name like "t.png" has an empty parent and goes into the current folder. The
  // error_code keeps is_directory from throwing; an error counts as no folder.
  const auto folder = file.parent_path();
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return {};
  return HostOutcome::failure(HostError::failure(fmt::format(
      "Den Ordner {} gibt es nicht; {} wird nicht geschrieben", folder.string(), file.filename().string())));
}

}  // namespace

ExitStatus renderCommand(CommandContext& context, const HostOptions& options) {
  // Exactly one argument, the widget kind.
  const auto counted = context.expectArguments(options, 1, 1, "render ART --out DATEI [Optionen]");
  if (counted.failed()) return context.fail(counted.error());
  if (!options.out) return context.fail("render braucht --out DATEI");
  // Checked before the widget is resolved, so a bad ending costs no timeline work; drawEntry
  // checks it again.
  if (!isDrawingFile(*options.out)) {
    return context.fail(
        fmt::format("Unbekanntes Dateiformat: {} (.png, .svg, .pdf oder .json)", options.out->string()));
  }
  if (const auto folder = expectFolderOf(*options.out); folder.failed()) return context.fail(folder.error());
  auto shown = context.resolveShown(options);
  if (!shown) return context.fail(shown.error());
  const auto& s = shown.value();
  auto entry = chooseEntry(*s.widget, s.configuration, s.family, options.source, options.entry, Date::now());
  if (!entry) return context.fail(entry.error());
  // One drawing reads no more documents: the parser's memory goes back before drawing.
  foundation::json::releaseThreadBuffers();
  const auto drawn = drawEntry(*s.widget, entry.value(), drawingOptions(options, s.family), *options.out);
  if (drawn.failed()) return context.fail(drawn.error());
  return ExitStatus::ok;
}

ExitStatus timelineCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 1, 1, "timeline ART [Optionen]");
  if (counted.failed()) return context.fail(counted.error());
  // Only the timeline source without a chosen entry makes sense when every entry is listed.
  if (options.source != EntrySource::timeline || options.entry) {
    return context.fail("timeline zeigt die ganze Zeitleiste; --preview, --placeholder und --entry gelten hier nicht");
  }
  auto shown = context.resolveShown(options);
  if (!shown) return context.fail(shown.error());
  const auto& s = shown.value();
  auto timeline = fetchTimeline(*s.widget, s.configuration, s.family);
  if (!timeline) return context.fail(timeline.error());
  const auto& t = timeline.value();

  TimelineReport report{s.widget->kind(), s.family, Date::now(), &t, {}};
  if (options.out) {
    // Unlike render, timeline creates its output folder, including missing parents.
    if (const auto created = foundation::createDirectories(*options.out); created.failed()) {
      return context.failAtRunTime(fmt::format("Der Ordner {} kann nicht angelegt werden: {}", options.out->string(),
                                               created.error().description()));
    }
    for (std::size_t i = 0; i < t.entries().size(); ++i) {
      // Named <kind>-<short family name>-<index>.png, with the index counted from 0 in timeline
      // order.
      const auto file = *options.out / fmt::format("{}-{}-{}.png", s.widget->kind(), widgetkit::shortFamilyName(s.family), i);
      const auto drawn = drawEntry(*s.widget, t.entries()[i], drawingOptions(options, s.family), file);
      // The first failed entry stops the command; files already drawn are left in place.
      if (drawn.failed()) return context.fail(drawn.error());
      report.files.push_back(foundation::validUTF8(file.string()));  // a folder name may be any bytes
    }
  }
  printTimeline(context.out, report, options.json);
  return ExitStatus::ok;
}

ExitStatus galleryCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 0, 0, "gallery [--out ORDNER] [--preview] [--now ZEIT]");
  if (counted.failed()) return context.fail(counted.error());
  GalleryOptions gallery;
  // Without --out, the pictures go into "gallery" below the current folder.
  gallery.folder = options.out.value_or("gallery");
  gallery.source = options.source;
  gallery.now = Date::now();
  gallery.scale = options.scale;
  auto written = writeGallery(context.bundle, gallery);
  if (!written) return context.fail(written.error());
  // The count is the number of pictures writeGallery returns; the path is made terminal-safe
  // before printing.
  context.out << fmt::format("{} Bilder und {} geschrieben\n", written.value().size(),
                             foundation::terminalSafe((gallery.folder / "index.html").string()));
  return ExitStatus::ok;
}

}  // namespace host
