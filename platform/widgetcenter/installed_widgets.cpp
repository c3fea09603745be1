/*
 * Finds, reads and writes the registry file of placed widgets. Loading reads the file with a size
 * limit, turns a missing file into an empty list and hands the text to parseInstalledWidgets.
 * Saving creates the folder and replaces the file atomically. updateInstalledWidgets chains the
 * two under a lock file beside the registry, so a caller's change is applied to the latest list.
 * Every failure carries a German text.
 */
#include "platform/widgetcenter/installed_widgets.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/environment_path.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/widgetcenter/installed_widgets_reading.hpp"

namespace widgetkit {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
/// Why the registry cannot be read, in German.
std::string readProblem(int code) {
  // EINVAL and EFBIG get their own texts. With the limit 4 << 20, shifting right by 20 prints "ist
  // größer als 4 MiB".
  switch (code) {
    case EINVAL: return "ist keine gewöhnliche Datei";  // a pipe or device: never read
    case EFBIG: return fmt::format("ist größer als {} MiB", kInstalledWidgetsSizeLimit >> 20);
    default: return foundation::systemErrorText(code);
  }
}

// Succeeds when the folder already exists; only an error reported by create_directories fails.
foundation::Outcome createFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return foundation::Outcome::failure(fmt::format("Der Ordner {} kann nicht angelegt werden: {}",
                                                    folder.string(), foundation::systemErrorText(error.value())));
  }
  return {};
}
}  // namespace

std::optional<fs::path> installedWidgetsPath() {
  fs::path config;
  // A set but empty or relative XDG_CONFIG_HOME falls through to HOME. For example,
  // XDG_CONFIG_HOME=/cfg with the folder name clock-widgets gives
  // /cfg/clock-widgets/installed.json.
  if (auto xdg = foundation::absolutePathFromEnvironment("XDG_CONFIG_HOME")) {
    config = *xdg;
  } else if (auto home = foundation::absolutePathFromEnvironment("HOME")) {
    config = *home / ".config";
  } else {
    return std::nullopt;
  }
  return config / hostIdentity().folderName / "installed.json";
}

std::string serializeInstalledWidgets(const std::vector<InstalledWidget>& widgets) {
  json list = json::array();
  for (const auto& w : widgets) {
    // The family is written by its full name and the configuration as a JSON object of texts, in
    // the vector's order.
    list.push_back({{"id", w.id},
                    {"kind", w.kind},
                    {"family", std::string(familyName(w.family))},
                    {"configuration", json(w.configuration)}});
  }
  // Texts that are not UTF-8 are written with replacement characters rather than lost.
  return list.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string configurationJSON(const ConfigurationTexts& configuration) {
  return json(configuration).dump(-1, ' ', false, json::error_handler_t::replace);
}

LoadedInstalledWidgets loadInstalledWidgets(const fs::path& path) {
  // Read like the snapshot: regular files only, opened without blocking, size checked first.
  const auto contents = foundation::readFile(path, kInstalledWidgetsSizeLimit);
  if (!contents) {
    if (contents.error().code == ENOENT) return std::vector<InstalledWidget>{};  // nothing installed yet
    // Any other read failure, a folder, pipe or oversized file among them, is unreadable rather
    // than empty, so an update stops instead of replacing the file.
    return WidgetCenterError{fmt::format("Die Liste der installierten Widgets ({}) kann nicht gelesen werden: {}",
                                         path.string(), readProblem(contents.error().code)),
                             WidgetCenterError::Kind::unreadable};
  }
  return parseInstalledWidgets(contents.value(), path.string());
}

foundation::Outcome saveInstalledWidgets(const fs::path& path, const std::vector<InstalledWidget>& widgets) {
  // No lock is taken here, so a concurrent read-modify-write must go through
  // updateInstalledWidgets.
  if (auto folder = createFolder(path.parent_path()); folder.failed()) return folder;
  if (const auto written = foundation::writeFileAtomically(path, serializeInstalledWidgets(widgets)); written.failed()) {
    return foundation::Outcome::failure(fmt::format(
        "Die Liste der installierten Widgets ({}) kann nicht geschrieben werden: {}", path.string(),
        written.error().description()));
  }
  return {};
}

foundation::Outcome updateInstalledWidgets(const fs::path& path,
                                           const std::function<void(std::vector<InstalledWidget>&)>& change) {
  if (auto folder = createFolder(path.parent_path()); folder.failed()) return folder;
  // Private like the registry itself.
  const foundation::FileLock lock(fs::path(path).concat(".lock"), 0600);
  if (!lock.held()) {
    return foundation::Outcome::failure(fmt::format(
        "Die Liste der installierten Widgets ({}) kann nicht gesperrt werden: {}", path.string(),
        lock.outcome().error().description()));
  }
  // The list is read only once the lock is held, so changes another process saved meanwhile are
  // included. The lock object lives until return, so the save below is covered too.
  auto loaded = loadInstalledWidgets(path);
  // A damaged or unreadable file stops the update here, before change runs, and the file stays as
  // it was.
  if (!loaded) return foundation::Outcome::failure(loaded.error().localizedDescription);
  change(loaded.value());
  return saveInstalledWidgets(path, loaded.value());
}

}  // namespace widgetkit
