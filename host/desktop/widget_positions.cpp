#include "host/desktop/widget_positions.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/widgetkit/installed_widgets.hpp"
#include "platform/widgetkit/system_error_text.hpp"

namespace widgetkit {

std::optional<std::filesystem::path> widgetPositionsPath() {
  auto registry = installedWidgetsPath();
  if (!registry) return std::nullopt;
  return registry->parent_path() / "positions.json";
}

LoadedWidgetPositions loadWidgetPositions(const std::filesystem::path& path) {
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return {};
  auto text = foundation::readFile(path);
  if (!text) {
    return {{}, fmt::format("{} kann nicht gelesen werden: {}", path.string(), systemErrorText(text.error().code))};
  }
  const auto document = nlohmann::json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return {{}, fmt::format("{} ist beschädigt; die Widgets werden neu verteilt", path.string())};
  LoadedWidgetPositions loaded;
  for (const auto& [id, point] : document.items()) {
    // One odd entry costs that widget its place, not the others theirs.
    if (!point.is_object() || !point.contains("x") || !point.contains("y")) continue;
    const auto& x = point["x"];
    const auto& y = point["y"];
    if (!x.is_number_integer() || !y.is_number_integer()) continue;
    const auto fits = [](const nlohmann::json& v) {
      return v.get<double>() >= -100'000 && v.get<double>() <= 100'000;
    };
    if (!fits(x) || !fits(y)) continue;
    loaded.points[id] = {x.get<int>(), y.get<int>()};
  }
  return loaded;
}

std::optional<std::string> saveWidgetPositions(const std::filesystem::path& path,
                                               const std::map<std::string, DesktopPoint>& points) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [id, point] : points) document[id] = {{"x", point.x}, {"y", point.y}};
  if (auto error = foundation::writeFileAtomically(path, document.dump(2) + "\n")) {
    return fmt::format("{} kann nicht geschrieben werden: {}", path.string(), systemErrorText(error->code));
  }
  return std::nullopt;
}

DesktopPoint freeSpot(const DesktopRect& area, int width, int height, const std::vector<DesktopRect>& taken, int gap) {
  constexpr int step = 8;
  for (int y = area.y + gap; y + height <= area.y + area.height; y += step) {
    for (int x = area.x + gap; x + width <= area.x + area.width; x += step) {
      const DesktopRect wanted{x - gap, y - gap, width + 2 * gap, height + 2 * gap};
      const bool clear =
          std::none_of(taken.begin(), taken.end(), [&](const DesktopRect& r) { return r.intersects(wanted); });
      if (clear) return {x, y};
    }
  }
  return {area.x + gap, area.y + gap};
}

}  // namespace widgetkit
