// The private container a preview runs its clicks in. A preview shows content that is
// not the user's (or must not change it), yet its buttons should work: the content is
// put into a scratch folder `demo-<pid>` in the host's runtime folder, every container
// lookup of the process goes there while the scratch lives, and the folder is removed
// when it ends. Scratch folders of processes that are gone are removed on the next open.
//
//   auto scratch = host::PreviewScratch::open(services.previewSeed, centreFolderPath());
//   if (!scratch) return fail(scratch.error());
//   err << scratch.value()->notice() << '\n';   // "Vorschau mit Beispieldaten: …"
//   runIntent(…);                                // writes only below scratch.value()->folder()
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/options.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/group_container.hpp"
#include "platform/foundation/result.hpp"

namespace host {

/// Fills an empty scratch container with what previews show. Gives a short German name
/// for what it put there ("Beispieldaten"), or the error of the write that failed.
using PreviewSeed =
    std::function<foundation::Result<std::string, foundation::FileError>(const std::filesystem::path& container)>;

class PreviewScratch {
 public:
  /// Creates and fills the scratch folder below `runtimeFolder` (made private if missing)
  /// and redirects the containers to it. `seed` may be empty: the scratch then starts empty.
  static HostResult<std::unique_ptr<PreviewScratch>> open(const PreviewSeed& seed,
                                                          const std::filesystem::path& runtimeFolder);
  /// Ends the redirect and removes the folder: only once no thread that acts on the store
  /// runs any more.
  ~PreviewScratch();
  PreviewScratch(const PreviewScratch&) = delete;
  PreviewScratch& operator=(const PreviewScratch&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  /// One German sentence for the start message: what is shown and that clicks stay private.
  std::string notice() const;

  /// Removes the folder but keeps the redirect, for a process about to end at once while a
  /// worker may still be acting: whatever it writes still lands below the scratch path
  /// (a remnant the next start removes), never in the real container.
  void removeFolderKeepingRedirect();

 private:
  PreviewScratch(std::filesystem::path folder, std::string content);

  std::filesystem::path folder_;
  std::string content_;
  std::optional<foundation::ContainerRedirect> redirect_;
};

}  // namespace host
