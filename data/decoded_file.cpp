#include "data/decoded_file.hpp"

#include <time.h>

namespace velloquin {

std::int64_t FileVersion::nowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool FileVersion::unchanged(const std::filesystem::path& path) {
  if (!known_ || known_->path != path) return false;
  const auto identity = foundation::fileIdentity(path);
  if (!identity || *identity != known_->identity) return false;
  if (known_->settled) return true;

  // Too recent to trust: the same identity may hide other bytes.
  const std::int64_t readAt = nowNs();
  foundation::FileIdentity reread;
  const auto bytes = foundation::readFile(path, reread);
  if (!bytes || reread != known_->identity ||
      std::hash<std::string_view>{}(bytes.value()) != known_->hash) {
    return false;
  }
  // Any later rewrite now gets a later modification time than the one known.
  known_->settled = readAt - known_->identity.modifiedNs > kSettleNs;
  return true;
}

void FileVersion::remember(const std::filesystem::path& path, const foundation::FileIdentity& identity,
                           std::string_view bytes, std::int64_t readAtNs) {
  const bool settled = readAtNs - identity.modifiedNs > kSettleNs;
  known_ = Known{path, identity, settled ? 0 : std::hash<std::string_view>{}(bytes), settled};
}

}  // namespace velloquin
