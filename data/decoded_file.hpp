// A file decoded once and answered from memory while the file stays the same version.
//
// Every call looks at the file's identity (device, inode, size, modification time in
// ns); any difference, or no file, means reading and decoding afresh. So every call still
// sees the current file, as if nothing were kept between calls. Identity alone cannot
// see a rewrite in place that keeps the size within one tick of the file system's clock;
// a file changed that shortly before it was read is therefore compared by content
// (its bytes read again and hashed) until it is old enough to be trusted by identity.
//
//   DecodedFile<Opt<Snapshot>> snapshots;   // one per kind of file, for the process
//   auto s = snapshots.read(path, [](std::string_view bytes) { return decodeSnapshot(bytes); });
//   if (!s) why(s.error());   // the file could not be read
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/file_read.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/foundation/result.hpp"

namespace velloquin {

/// The part of `DecodedFile` that does not depend on the decoded type.
class FileVersion {
 public:
  /// How long after its modification a file is still compared by content.
  static constexpr std::int64_t kSettleNs = 2'000'000'000;

  /// True when the file at `path` is still the version last `remember`ed, reading it
  /// again only while that version is too recent to be judged by identity.
  bool unchanged(const std::filesystem::path& path);
  /// Notes the version read (`bytes` with their identity), read at `readAtNs`.
  void remember(const std::filesystem::path& path, const foundation::FileIdentity& identity,
                std::string_view bytes, std::int64_t readAtNs);
  void forget() { known_.reset(); }

  /// The wall clock in ns since 1970, as file times are given.
  static std::int64_t nowNs();

 private:
  struct Known {
    std::filesystem::path path;
    foundation::FileIdentity identity;
    std::size_t hash = 0;
    bool settled = false;
  };
  std::optional<Known> known_;
};

template <class Value>
class DecodedFile {
 public:
  /// The file decoded by `decode`, or why it cannot be read.
  template <class Decode>
  foundation::Result<std::shared_ptr<const Value>, foundation::FileError> read(const std::filesystem::path& path,
                                                                             Decode&& decode) {
    {
      std::lock_guard lock(mutex_);
      if (value_ && version_.unchanged(path)) return value_;
    }
    const std::int64_t readAt = FileVersion::nowNs();
    foundation::FileIdentity identity;
    // Read where the parser wants the bytes, so they are not copied again.
    const auto bytes = foundation::json::readFileForParsing(path, identity);
    if (!bytes) return bytes.error();
    auto decoded = std::make_shared<const Value>(decode(bytes.value()));
    std::lock_guard lock(mutex_);
    version_.remember(path, identity, bytes.value(), readAt);
    value_ = decoded;
    return decoded;
  }

 private:
  std::mutex mutex_;
  FileVersion version_;
  std::shared_ptr<const Value> value_;
};

}  // namespace velloquin
