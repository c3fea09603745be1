#include "design/hex_color.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace velloquin {

namespace {

// Horizontal white space: tab and every space separator, but no line break.
bool isBlank(UChar32 c) { return c >= 0 && u_isblank(c); }

std::string_view trimBlanks(std::string_view s) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size());

  // One pass forward: the first non-blank starts the result, the last one ends it.
  std::optional<int32_t> start;
  int32_t end = 0;
  for (int32_t i = 0; i < length;) {
    const int32_t at = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (isBlank(c)) continue;
    if (!start) start = at;
    end = i;
  }
  if (!start) return {};
  return s.substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(end - *start));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An unsigned hexadecimal number with an optional sign: "+" is allowed, "-" only for a
// value of zero; at least one digit.
std::optional<std::uint32_t> parseUnsignedHex(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : s) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (negative && value != 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ui::Color> colorFromHex(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view s = trimBlanks(*text);
  if (s.empty()) return std::nullopt;
  if (s.front() == '#') s.remove_prefix(1);
  // Six characters as a reader counts them. Anything that is not six ASCII bytes fails
  // the digit parse anyway, so counting bytes gives the same answer.
  if (s.size() != 6) return std::nullopt;
  const std::optional<std::uint32_t> value = parseUnsignedHex(s);
  if (!value) return std::nullopt;
  return ui::Color::rgb(*value & 0xFFFFFF);
}

}  // namespace velloquin
