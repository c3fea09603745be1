// Where the desktop host keeps each placed widget: the output (monitor) it is on and its
// top-left corner on that output in points, by widget id, in positions.json in the user's
// state folder (they are state, not settings). Older hosts kept the file beside the
// installed-widget registry; it is read from there once and written to the new place.
// Files of older hosts, with a place on the whole desktop and no output, are still read.
//
//   host::desktop::moveFormerWidgetPositions(path, *formerWidgetPositionsPath());   // once, at the start
//   auto loaded = host::desktop::loadWidgetPositions(path, formerWidgetPositionsPath());
//   WidgetPlaces places = loaded ? loaded.value() : WidgetPlaces{};   // damaged: the error says why
//   places["id"] = {"HDMI-1", {40, 60}};
//   if (auto saved = host::desktop::saveWidgetPositions(path, places); saved.failed()) log(saved.error().message);
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/result.hpp"
#include "host/desktop/desktop_error.hpp"
#include "host/desktop/desktop_geometry.hpp"

namespace host::desktop {

/// Places by widget id.
using WidgetPlaces = std::map<std::string, WidgetPlace>;

/// The places of a file, or why it could not be read.
using LoadedWidgetPositions = foundation::Result<WidgetPlaces, DesktopError>;

/// The largest positions.json read; a larger one is set aside like a damaged one.
inline constexpr std::uint64_t kWidgetPositionsSizeLimit = std::uint64_t{4} << 20;

/// ${XDG_STATE_HOME:-~/.local/state}/<host folder>/positions.json; absent when no home is known.
std::optional<std::filesystem::path> widgetPositionsPath();

/// Where older hosts kept it: positions.json beside installed.json.
std::optional<std::filesystem::path> formerWidgetPositionsPath();

/// A missing file is no error: nothing was moved yet. While `path` is missing, the file at
/// `formerPath` is read instead.
[[nodiscard]] LoadedWidgetPositions loadWidgetPositions(const std::filesystem::path& path,
                                                        const std::optional<std::filesystem::path>& formerPath = std::nullopt);

/// While `path` is missing, writes the places of the file at `formerPath` there, so that from
/// then on the new place is read whatever becomes of the old file. Fails only when they
/// cannot be written: a missing, empty or damaged former file has nothing to move (reading
/// reports the damage).
[[nodiscard]] DesktopOutcome moveFormerWidgetPositions(const std::filesystem::path& path,
                                                       const std::filesystem::path& formerPath);

/// Replaces the file atomically; fails with a German description.
[[nodiscard]] DesktopOutcome saveWidgetPositions(const std::filesystem::path& path, const WidgetPlaces& places);

}  // namespace host::desktop
