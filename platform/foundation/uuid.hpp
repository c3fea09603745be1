// Random (version 4) UUIDs in the standard text form: 32 upper-case hexadecimal digits
// in groups of 8, 4, 4, 4 and 12, joined by hyphens.
//
//   std::string id = foundation::UUID().uuidString();  // "3F2504E0-4F89-41D3-9A0C-0305E82C3301"
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace foundation {

class UUID {
 public:
  /// A new UUID from the kernel's random source.
  UUID();
  explicit UUID(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  std::string uuidString() const;

  friend bool operator==(const UUID&, const UUID&) = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace foundation
