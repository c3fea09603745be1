#include "host/desktop/widget_positions.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/environment_path.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/widgetkit/host_identity.hpp"
#include "platform/widgetkit/installed_widgets.hpp"
#include "platform/widgetkit/system_error_text.hpp"

namespace host::desktop {
namespace {

namespace json = foundation::json;

/// Far beyond any screen, near enough to zero that no sum of them overflows.
constexpr std::int64_t kFarthest = 100'000;

bool readCoordinate(json::Value& value, std::optional<int>& out) {
  std::int64_t number = 0;
  if (!json::read(value, number) || number < -kFarthest || number > kFarthest) return false;
  out = static_cast<int>(number);
  return true;
}

/// One widget's place; absent when any part of it does not fit.
std::optional<WidgetPlace> readPlace(json::Value& value) {
  std::optional<int> x, y;
  std::string output;
  bool fits = true;
  const bool isObject = json::forEachField(value, [&](std::string_view key, json::Value& member) {
    if (key == "x") {
      fits = readCoordinate(member, x) && fits;
    } else if (key == "y") {
      fits = readCoordinate(member, y) && fits;
    } else if (key == "output") {
      fits = json::read(member, output) && fits;
    } else {
      json::skip(member);
    }
  });
  if (!isObject || !fits || !x || !y) return std::nullopt;
  return WidgetPlace{std::move(output), {*x, *y}};
}

}  // namespace

std::optional<std::filesystem::path> widgetPositionsPath() {
  std::filesystem::path state;
  if (auto xdg = foundation::absolutePathFromEnvironment("XDG_STATE_HOME")) {
    state = *xdg;
  } else if (auto home = foundation::absolutePathFromEnvironment("HOME")) {
    state = *home / ".local" / "state";
  } else {
    return std::nullopt;
  }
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
    if (text.error().code == ENOENT && formerPath) {
      auto former = loadWidgetPositions(*formerPath);
      // Moved once: from now on the new place is read, whatever becomes of the old file.
      if (!former.error && !former.places.empty()) {
        if (auto saved = saveWidgetPositions(path, former.places); saved.failed()) former.error = saved.error();
      }
      return former;
    }
    if (text.error().code == ENOENT) return {};
    if (text.error().code == EFBIG) {
      return {{}, fmt::format("{} ist größer als {} MiB; die Widgets werden neu verteilt", path.string(),
                              kWidgetPositionsSizeLimit >> 20)};
    }
    if (text.error().code == EINVAL) {  // a pipe, a device: nothing to read places from
      return {{}, fmt::format("{} ist keine gewöhnliche Datei; die Widgets werden neu verteilt", path.string())};
    }
    return {{}, fmt::format("{} kann nicht gelesen werden: {}", path.string(), widgetkit::systemErrorText(text.error().code))};
  }
  LoadedWidgetPositions loaded;
  const auto read = json::readObjectDocument(text.value(), [&](json::Value& root) {
    json::forEachField(root, [&](std::string_view id, json::Value& value) {
      // One odd entry costs that widget its place, not the others theirs.
      if (auto place = readPlace(value)) {
        loaded.places[std::string(id)] = std::move(*place);
      } else {
        loaded.places.erase(std::string(id));
      }
    });
  });
  if (read.failed()) return {{}, fmt::format("{} ist beschädigt; die Widgets werden neu verteilt", path.string())};
  return loaded;
}

foundation::Outcome saveWidgetPositions(const std::filesystem::path& path,
                                        const std::map<std::string, WidgetPlace>& places) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [id, place] : places) {
    auto& entry = document[id];
    if (!place.output.empty()) entry["output"] = place.output;
    entry["x"] = place.point.x;
    entry["y"] = place.point.y;
  }
  const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (const auto written = foundation::writeFileAtomically(path, text); written.failed()) {
    return foundation::Outcome::failure(
        fmt::format("{} kann nicht geschrieben werden: {}", path.string(), widgetkit::systemErrorText(written.error().code)));
  }
  return {};
}

}  // namespace host::desktop
