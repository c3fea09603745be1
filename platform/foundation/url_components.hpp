// Builds URL text from its parts, percent-encoding each part as RFC 3986 requires.
//
// Parts are given unencoded: a blank becomes %20, non-ASCII text its UTF-8 bytes as
// %XX. Query names and values also encode "&", "=", "+" and "#", so any text survives
// as one name or value and reads back unchanged.
//
//   foundation::URLComponents c;
//   c.scheme = "board";
//   c.host = "lernen";
//   c.queryItems = {{"stapel", "Statistik & Methoden"}};
//   c.string();   // "board://lernen?stapel=Statistik%20%26%20Methoden"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

struct URLQueryItem {
  std::string name;
  std::optional<std::string> value;  // absent: the item is the bare name
  friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

struct URLComponents {
  std::optional<std::string> scheme;
  std::optional<std::string> host;
  /// Unencoded; "/" separates segments. With a host it must be empty or start with "/".
  std::string path;
  /// Absent: no "?" at all; empty: a bare "?".
  std::optional<std::vector<URLQueryItem>> queryItems;

  /// The URL text, or absent when the parts cannot form a URL (a scheme that is not
  /// letter-first ASCII, or a path that would merge into the host or authority).
  std::optional<std::string> string() const;
};

}  // namespace foundation
