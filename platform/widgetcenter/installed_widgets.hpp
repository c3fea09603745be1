// The registry of placed widgets: `${XDG_CONFIG_HOME:-$HOME/.config}/<folder>/installed.json`
// (the folder name of the host identity),
// a JSON list of {"id", "kind", "family", "configuration"}.
//
// A missing file is an empty list; a damaged one is an error with a German description
// and is never overwritten by an update. Writes replace the file atomically, and updates
// hold a lock so two processes cannot lose each other's changes:
//
//   auto path = widgetkit::installedWidgetsPath();
//   auto loaded = widgetkit::loadInstalledWidgets(*path);
//   if (!loaded) std::cerr << loaded.error().localizedDescription;
//   auto updated = widgetkit::updateInstalledWidgets(*path, [](auto& widgets) { widgets.push_back(placed); });
//   if (updated.failed()) std::cerr << updated.error();
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/outcome.hpp"
#include "platform/foundation/result.hpp"
#include "platform/widgetcenter/widget_center_error.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace widgetkit {

/// A configuration's parameter values as texts, by name.
using ConfigurationTexts = std::map<std::string, std::string>;

struct InstalledWidget {
  std::string id;
  std::string kind;
  WidgetFamily family = WidgetFamily::systemSmall;
  /// The configuration's parameter values by name; the host gives them meaning. Values
  /// the file holds as other JSON than text are kept as their JSON ("true", "3").
  ConfigurationTexts configuration;

  friend bool operator==(const InstalledWidget&, const InstalledWidget&) = default;
};

/// The placed widgets in the registry's order, or why the list could not be read.
using LoadedInstalledWidgets = foundation::Result<std::vector<InstalledWidget>, WidgetCenterError>;

/// Deepest nesting of lists and objects a registry may hold (the list itself is level 1);
/// deeper files count as damaged, so no reader recurses without bound.
inline constexpr int kInstalledWidgetsMaxDepth = 64;
/// Largest registry read, in bytes; thousands of placed widgets take well under 1 MiB.
inline constexpr std::uint64_t kInstalledWidgetsSizeLimit = std::uint64_t{4} << 20;

/// Absent when neither an absolute XDG_CONFIG_HOME nor an absolute HOME is set.
std::optional<std::filesystem::path> installedWidgetsPath();

std::string serializeInstalledWidgets(const std::vector<InstalledWidget>& widgets);
/// A configuration as compact JSON, the way the registry holds it.
std::string configurationJSON(const ConfigurationTexts& configuration);

LoadedInstalledWidgets loadInstalledWidgets(const std::filesystem::path& path);
/// Creates the folder when needed. Fails with a German description.
foundation::Outcome saveInstalledWidgets(const std::filesystem::path& path,
                                                const std::vector<InstalledWidget>& widgets);
/// Reads, changes and writes the list under an exclusive lock on `installed.json.lock`.
foundation::Outcome updateInstalledWidgets(const std::filesystem::path& path,
                                           const std::function<void(std::vector<InstalledWidget>&)>& change);

}  // namespace widgetkit
