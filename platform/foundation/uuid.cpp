/*
 * Makes version 4 UUIDs from sixteen random bytes with the version and variant bits set, and
 * prints them as 36-character hexadecimal text.
 */
#include "platform/foundation/uuid.hpp"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace foundation {
namespace {

void fillRandom(std::array<std::uint8_t, 16>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // Loops because getrandom may return fewer bytes than asked for or fail with EINTR; both cases
    // just try again for the rest.
    const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n > 0) {
      filled += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      // Kernels without getrandom: the library's device source is the fallback.
      std::random_device device;
      for (; filled < bytes.size(); ++filled) bytes[filled] = static_cast<std::uint8_t>(device());
    }
  }
}

}  // namespace

UUID::UUID() {
  fillRandom(bytes_);
  // The low nibble is kept and the high one set to 4: 0xAB becomes 0x4B.
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  // The top two bits are forced to 10 and the low six kept: 0xFF becomes 0xBF.
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

std::string UUID::uuidString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits: 32 digits plus
    // 4 hyphens, the 36 reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0F]);
  }
  return text;
}

}  // namespace foundation
