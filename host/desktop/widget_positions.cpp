/*
 * Reads and writes the JSON file of widget places, keyed by widget id. `loadWidgetPositions` reads
 * the file under a size bound and turns each read error into a German `DesktopError`. A missing
 * file instead becomes an empty map, or a read of the former path. Each field is filled through
 * the `PlaceEntry` member table and kept only when x and y lie within `kFarthest`.
 * `saveWidgetPositions` writes the same form back, leaves out an empty output, and replaces the
 * file atomically. `moveFormerWidgetPositions` uses both to copy the former file's places to the
 * new path, but only while the new path is missing.
 */
#include "host/desktop/widget_positions.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <tuple>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/environment_path.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/foundation/json_records.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/foundation/file_error.hpp"

namespace host::desktop {
namespace {

namespace json = foundation::json;

/// Far beyond any screen, near enough to zero that no sum of them overflows.
constexpr std::int64_t kFarthest = 100'000;

/// A place as the file has it.
struct PlaceEntry {
  // Read as 64-bit so a value like 99999999999 is seen whole and refused by onAnyScreen instead of
  // being cut down by the cast to int.
  std::int64_t x = 0;
  std::int64_t y = 0;
  // Absent in files of older hosts; readPlace turns a missing output into an empty string.
  std::optional<std::string> output;
};

}  // namespace
}  // namespace host::desktop

// The member table json::readValue uses to fill a PlaceEntry by member name; members not listed
// here are passed over.
template <>
struct foundation::json::Members<host::desktop::PlaceEntry> {
  static constexpr auto list =
      std::tuple{member("x", &host::desktop::PlaceEntry::x), member("y", &host::desktop::PlaceEntry::y),
                 member("output", &host::desktop::PlaceEntry::output)};
};

namespace host::desktop {
namespace {

// Inclusive bounds: 100000 is kept, 100001 is refused.
bool onAnyScreen(std::int64_t coordinate) { return coordinate >= -kFarthest && coordinate <= kFarthest; }

/// One widget's place; absent when any part of it does not fit.
std::optional<WidgetPlace> readPlace(json::Value& value) {
  PlaceEntry entry;
  if (!json::readValue(value, entry) || !onAnyScreen(entry.x) || !onAnyScreen(entry.y)) return std::nullopt;
  // Both coordinates lie within ±100000 here, so the cast to int keeps their value.
  return WidgetPlace{entry.output.value_or(""), {static_cast<int>(entry.x), static_cast<int>(entry.y)}};
}

}  // namespace

std::optional<std::filesystem::path> widgetPositionsPath() {
  std::filesystem::path state;
  // A relative XDG_STATE_HOME is passed over, and HOME is tried next.
  if (auto xdg = foundation::absolutePathFromEnvironment("XDG_STATE_HOME")) {
    state = *xdg;
  } else if (auto home = foundation::absolutePathFromEnvironment("HOME")) {
    state = *home / ".local" / "state";
  } else {
    return std::nullopt;
  }
  // E.g. with HOME=/h and no XDG_STATE_HOME: /h/.local/state/<host folder>/positions.json.
  return state / widgetkit::hostIdentity().folderName / "positions.json";
}

std::optional<std::filesystem::path> formerWidgetPositionsPath() {
  auto registry = widgetkit::installedWidgetsPath();
  if (!registry) return std::nullopt;
  return registry->parent_path() / "positions.json";
}

LoadedWidgetPositions loadWidgetPositions(const std::filesystem::path& path,
                                          const std::optional<std::filesystem::path>& formerPath) {
  auto text = foundation::readFile(path, kWidgetPositionsSizeLimit);
  if (!text) {
    // The former path is read without a former path of its own, so the fallback goes one level
    // deep; if it is missing too, the result is an empty map.
    if (text.error().code == ENOENT && formerPath) {
      return loadWidgetPositions(*formerPath);
    }
    if (text.error().code == ENOENT) return WidgetPlaces{};
    // readFile reports EFBIG past the limit; 4 MiB shifted right by 20 prints as 4.
    if (text.error().code == EFBIG) {
      return DesktopError{fmt::format("{} ist größer als {} MiB; die Widgets werden neu verteilt", path.string(),
                                      kWidgetPositionsSizeLimit >> 20),
                          DesktopError::Kind::unreadable};
    }
    if (text.error().code == EINVAL) {  // a pipe, a device: nothing to read places from
      return DesktopError{fmt::format("{} ist keine gewöhnliche Datei; die Widgets werden neu verteilt", path.string()),
                          DesktopError::Kind::unreadable};
    }
    return DesktopError{
        fmt::format("{} kann nicht gelesen werden: {}", path.string(), text.error().description()),
        DesktopError::Kind::unreadable};
  }
  WidgetPlaces places;
  // Fields come in document order, so for a repeated id the last entry decides: a later odd entry
  // erases an earlier good one.
  const auto read = json::readObjectDocument(text.value(), [&](json::Value& root) {
    json::forEachField(root, [&](std::string_view id, json::Value& value) {
      // One odd entry costs that widget its place, not the others theirs.
      if (auto place = readPlace(value)) {
        places[std::string(id)] = std::move(*place);
      } else {
        places.erase(std::string(id));
      }
    });
  });
  // Broken JSON, an empty text or a root that is not an object loses every place; the caller then
  // redistributes the widgets.
  if (read.failed()) {
    return DesktopError{fmt::format("{} ist beschädigt; die Widgets werden neu verteilt", path.string()),
                        DesktopError::Kind::damaged};
  }
  return places;
}

DesktopOutcome moveFormerWidgetPositions(const std::filesystem::path& path, const std::filesystem::path& formerPath) {
  // Only where reading would find nothing at the new place (the same test as reading's).
  struct stat seen {};
  // If stat succeeds, the new file exists and nothing is moved; any error other than ENOENT (e.g.
  // EACCES) also moves nothing, so an existing but unreadable new file is never overwritten.
  if (::stat(path.c_str(), &seen) == 0 || errno != ENOENT) return {};
  const auto former = loadWidgetPositions(formerPath);
  // A failed or empty former read moves nothing and still counts as success; the damage surfaces
  // when the places are read.
  if (!former || former.value().empty()) return {};
  return saveWidgetPositions(path, former.value());
}

DesktopOutcome saveWidgetPositions(const std::filesystem::path& path, const WidgetPlaces& places) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [id, place] : places) {
    auto& entry = document[id];
    // Leaving out an empty output matches readPlace's value_or(""), so saving and loading give
    // back equal maps.
    if (!place.output.empty()) entry["output"] = place.output;
    entry["x"] = place.point.x;
    entry["y"] = place.point.y;
  }
  // The replace handler puts U+FFFD in place of invalid UTF-8 in an id or output instead of
  // throwing; the text ends with a newline.
  const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (const auto written = foundation::writeFileAtomically(path, text); written.failed()) {
    return DesktopOutcome::failure(DesktopError{
        fmt::format("{} kann nicht geschrieben werden: {}", path.string(), written.error().description()),
        DesktopError::Kind::notWritten});
  }
  return {};
}

}  // namespace host::desktop
