/*
 * Locates, reads, validates, writes and updates the JSON registry of placed widgets.
 * loadInstalledWidgets reads the file with a size cap and hands the text to parseInstalledWidgets;
 * saving serialises the list and writes it atomically. updateInstalledWidgets runs a load, change
 * and save cycle under an exclusive flock on a sibling ".lock" file, so such cycles in separate
 * processes do not interleave. Failures come back as German sentences naming the registry's path.
 */
#include "platform/widgetkit/installed_widgets.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/environment_path.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/widgetkit/host_identity.hpp"
#include "platform/widgetkit/system_error_text.hpp"

namespace widgetkit {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string damaged(const std::string& source, const std::string& why) {
  return fmt::format("Die Liste der installierten Widgets ({}) ist beschädigt: {}", source, why);
}

/// Why the registry cannot be read, in German.
std::string readProblem(int code) {
  switch (code) {
    case EINVAL: return "ist keine gewöhnliche Datei";  // a pipe or device: never read
    // The limit is in bytes; shifting right by 20 gives whole MiB, rounded down.
    case EFBIG: return fmt::format("ist größer als {} MiB", kInstalledWidgetsSizeLimit >> 20);
    default: return systemErrorText(code);
  }
}

class FolderLock {
 public:
  // When open fails, fd_ stays negative, held() reports false, and errno is left for the caller to
  // describe.
  explicit FolderLock(const fs::path& lockFile)
      // O_NOFOLLOW: a link planted under the lock's name must not make us create its target.
      : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ >= 0) {
      // Blocks until the exclusive lock is granted, retrying when a signal interrupts the wait.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::optional<std::string> createFolder(const fs::path& folder) {
  std::error_code error;
  // The error_code overload reports failure instead of throwing; a folder that already exists is
  // not an error.
  fs::create_directories(folder, error);
  if (error) {
    return fmt::format("Der Ordner {} kann nicht angelegt werden: {}", folder.string(),
                       systemErrorText(error.value()));
  }
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> installedWidgetsPath() {
  fs::path config;
  // XDG_CONFIG_HOME takes precedence; otherwise HOME is used with ".config" appended, so
  // HOME=/home/a gives /home/a/.config/<host folder>/installed.json.
  if (auto xdg = foundation::absolutePathFromEnvironment("XDG_CONFIG_HOME")) {
    config = *xdg;
  } else if (auto home = foundation::absolutePathFromEnvironment("HOME")) {
    config = *home / ".config";
  } else {
    return std::nullopt;
  }
  return config / hostIdentity().folderName / "installed.json";
}

LoadedInstalledWidgets parseInstalledWidgets(std::string_view text, const std::string& source) {
  // The reader itself is iterative, but copying, comparing and printing a value recurse.
  bool tooDeep = false;
  // The parser calls this for each event, and returning false rejects the value. Once the limit is
  // hit, tooDeep stays set and every later event is rejected.
  const json::parser_callback_t limitDepth = [&](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    // Only objects and arrays count; a container opening at kInstalledWidgetsMaxDepth or deeper
    // marks the whole text too deep.
    if (opens && depth >= kInstalledWidgetsMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  const json document = json::parse(text, limitDepth, /*allow_exceptions=*/false);
  // This is checked before is_discarded, because rejected containers can also leave the document
  // discarded, and depth is then the reason to report.
  if (tooDeep) {
    return {{}, damaged(source, fmt::format("tiefer als {} Ebenen verschachtelt", kInstalledWidgetsMaxDepth))};
  }
  if (document.is_discarded()) return {{}, damaged(source, "kein gültiges JSON")};
  if (!document.is_array()) return {{}, damaged(source, "erwartet wird eine Liste")};

  std::vector<InstalledWidget> widgets;
  widgets.reserve(document.size());
  // Positions in messages are 1-based: the first entry is "Eintrag 1".
  std::size_t position = 0;
  for (const auto& item : document) {
    ++position;
    const auto bad = [&](std::string_view what) {
      return LoadedInstalledWidgets{{}, damaged(source, fmt::format("Eintrag {} {}", position, what))};
    };
    if (!item.is_object()) return bad("ist kein Objekt");
    const auto id = item.find("id");
    const auto kind = item.find("kind");
    const auto family = item.find("family");
    const auto configuration = item.find("configuration");
    // id and kind must be non-empty strings; a number or an empty string is rejected like a
    // missing member.
    if (id == item.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      return bad("hat keine gültige Kennung (\"id\")");
    }
    if (kind == item.end() || !kind->is_string() || kind->get_ref<const std::string&>().empty()) {
      return bad("hat keine gültige Art (\"kind\")");
    }
    // A missing or non-string family becomes nullopt and is reported the same way as a name
    // parseWidgetFamily does not know.
    const auto parsedFamily =
        family != item.end() && family->is_string() ? parseWidgetFamily(family->get_ref<const std::string&>())
                                                    : std::nullopt;
    if (!parsedFamily) return bad("hat keine gültige Größe (\"family\")");
    InstalledWidget widget{id->get<std::string>(), kind->get<std::string>(), *parsedFamily, json::object()};
    // An absent or null configuration leaves the empty object. Any other non-object fails the
    // whole load at this entry, with no partial list returned.
    if (configuration != item.end() && !configuration->is_null()) {
      if (!configuration->is_object()) return bad("hat keine gültige Konfiguration (\"configuration\")");
      widget.configuration = *configuration;
    }
    widgets.push_back(std::move(widget));
  }
  return {std::move(widgets), std::nullopt};
}

std::string serializeInstalledWidgets(const std::vector<InstalledWidget>& widgets) {
  json list = json::array();
  for (const auto& w : widgets) {
    list.push_back({{"id", w.id},
                    {"kind", w.kind},
                    {"family", std::string(familyName(w.family))},
                    {"configuration", w.configuration.is_object() ? w.configuration : json::object()}});
  }
  // Texts that are not UTF-8 are written with replacement characters rather than lost.
  return list.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

LoadedInstalledWidgets loadInstalledWidgets(const fs::path& path) {
  // Read like the snapshot: regular files only, opened without blocking, size checked first.
  const auto contents = foundation::readFile(path, kInstalledWidgetsSizeLimit);
  if (!contents) {
    // A missing file is an empty registry. Other read failures, such as a file over the size limit
    // (EFBIG) or a non-regular file (EINVAL), are worded by readProblem.
    if (contents.error().code == ENOENT) return {};  // nothing installed yet
    return {{}, fmt::format("Die Liste der installierten Widgets ({}) kann nicht gelesen werden: {}", path.string(),
                            readProblem(contents.error().code))};
  }
  return parseInstalledWidgets(contents.value(), path.string());
}

std::optional<std::string> saveInstalledWidgets(const fs::path& path, const std::vector<InstalledWidget>& widgets) {
  // The folder is created first so the write has a directory to go into.
  if (auto problem = createFolder(path.parent_path())) return problem;
  if (auto error = foundation::writeFileAtomically(path, serializeInstalledWidgets(widgets))) {
    return fmt::format("Die Liste der installierten Widgets ({}) kann nicht geschrieben werden: {}", path.string(),
                       error->description());
  }
  return std::nullopt;
}

std::optional<std::string> updateInstalledWidgets(const fs::path& path,
                                                  const std::function<void(std::vector<InstalledWidget>&)>& change) {
  if (auto problem = createFolder(path.parent_path())) return problem;
  // The lock sits on a separate file beside the registry, so the lock stays held while the save
  // writes the registry.
  FolderLock lock(fs::path(path).concat(".lock"));
  if (!lock.held()) {
    // errno still holds the open failure from the lock's constructor, since no system call has run
    // since.
    return fmt::format("Die Liste der installierten Widgets ({}) kann nicht gesperrt werden: {}", path.string(),
                       systemErrorText(errno));
  }
  auto loaded = loadInstalledWidgets(path);
  // A damaged or unreadable registry is left untouched, and change is not called.
  if (loaded.error) return loaded.error;
  // change edits the loaded list in place; when no file exists, it receives an empty list.
  change(loaded.widgets);
  return saveInstalledWidgets(path, loaded.widgets);
}

}  // namespace widgetkit
