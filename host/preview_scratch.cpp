/*
 * Sets up the scratch folder a preview works in. open makes the runtime folder private, removes
 * scratch folders whose processes are gone, creates a fresh demo-<pid> folder, seeds it, and only
 * then starts the container redirect. The destructor ends the redirect before removing the folder.
 */
#include "host/preview_scratch.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include <fmt/format.h>

#include "platform/widgetcenter/runtime_folder.hpp"
#include "platform/foundation/file_error.hpp"

namespace host {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPrefix = "demo-";

/// The process a scratch folder belongs to, from its name.
std::optional<pid_t> ownerOf(const fs::path& folder) {
  const std::string name = folder.filename().string();
  if (!name.starts_with(kPrefix)) return std::nullopt;
  pid_t pid = 0;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, pid);
  if (error != std::errc{} || end != last || first == last || pid <= 0) return std::nullopt;
  return pid;
}

/// A host killed outright cannot clean up after itself; the next one does.
void removeAbandoned(const fs::path& runtimeFolder) {
  std::error_code error;
  // With an error code, a failing iteration just ends the loop, so an unreadable runtime folder
  // only skips the cleanup.
  for (const auto& entry : fs::directory_iterator(runtimeFolder, error)) {
    const auto owner = ownerOf(entry.path());
    if (!owner || *owner == ::getpid()) continue;
    // Signal 0 only probes. The folder is removed only when the process is reported missing
    // (ESRCH); a live process, or one this process may not signal, keeps its folder.
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

}  // namespace

HostResult<std::unique_ptr<PreviewScratch>> PreviewScratch::open(const PreviewSeed& seed,
                                                                 const fs::path& runtimeFolder) {
  if (auto prepared = widgetkit::preparePrivateFolder(runtimeFolder); prepared.failed()) {
    return HostError::failure(prepared.error());
  }
  removeAbandoned(runtimeFolder);
  const fs::path folder = runtimeFolder / fmt::format("{}{}", kPrefix, ::getpid());
  std::error_code ignored;
  fs::remove_all(folder, ignored);  // left by an earlier process with the same id
  if (::mkdir(folder.c_str(), 0700) != 0) {
    return HostError::failure(fmt::format("Der Ordner {} für die Vorschau kann nicht angelegt werden: {}", folder.string(),
                                 foundation::systemErrorText(errno)));
  }
  // From here on the folder is ours to remove, whatever fails next.
  std::unique_ptr<PreviewScratch> scratch(new PreviewScratch(folder, {}));
  if (seed) {
    auto seeded = seed(folder);
    // A failed seed returns here, and the scratch's destructor removes the half-filled folder;
    // redirect_ is still empty, so there is no redirect to end.
    if (!seeded) {
      return HostError::failure(fmt::format("Die Vorschau kann nicht nach {} kopiert werden: {}", folder.string(),
                                   seeded.error().description()));
    }
    scratch->content_ = std::move(seeded).value();
  }
  // The redirect starts only once the folder is filled, so the seed writes to the folder by its
  // own path.
  scratch->redirect_.emplace(folder);
  return scratch;
}

PreviewScratch::PreviewScratch(fs::path folder, std::string content)
    : folder_(std::move(folder)), content_(std::move(content)) {}

PreviewScratch::~PreviewScratch() {
  redirect_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void PreviewScratch::removeFolderKeepingRedirect() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string PreviewScratch::notice() const {
  return fmt::format("Vorschau{}: Klicks wirken nur in einer privaten Kopie ({}), die beim Beenden gelöscht wird.",
                     content_.empty() ? "" : fmt::format(" mit {}", content_), folder_.string());
}

}  // namespace host
