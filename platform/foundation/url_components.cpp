#include "platform/foundation/url_components.hpp"

namespace foundation {
namespace {

// Which characters a URL part may carry unencoded.
enum class URLPart { host, path, queryItem };

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

bool allowed(char c, URLPart part) {
  if (isUnreserved(c)) return true;
  switch (part) {
    case URLPart::host:
      return isSubDelimiter(c);
    case URLPart::path:
      return isSubDelimiter(c) || c == ':' || c == '@' || c == '/';
    case URLPart::queryItem:
      // "&", "=" and "+" are legal in a query but would split an item or read as a blank.
      return (isSubDelimiter(c) && c != '&' && c != '=' && c != '+') || c == ':' || c == '@' || c == '/' ||
             c == '?';
  }
  return false;
}

bool isValidScheme(std::string_view scheme) {
  if (scheme.empty() || !isAlpha(scheme.front())) return false;
  for (const char c : scheme) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string percentEncoded(std::string_view text, URLPart part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (allowed(c, part)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> URLComponents::string() const {
  std::string out;
  if (scheme) {
    if (!isValidScheme(*scheme)) return std::nullopt;
    out += *scheme + ":";
  }
  if (host) {
    // Behind an authority a path must start a new segment, or it would run into the host.
    if (!path.empty() && path.front() != '/') return std::nullopt;
    out += "//" + percentEncoded(*host, URLPart::host);
  } else if (path.starts_with("//")) {
    return std::nullopt;  // would read as an authority
  } else if (!scheme && path.substr(0, path.find('/')).find(':') != std::string::npos) {
    return std::nullopt;  // the first segment would read as a scheme
  }
  out += percentEncoded(path, URLPart::path);
  if (queryItems) {
    out += '?';
    bool first = true;
    for (const auto& item : *queryItems) {
      if (!first) out += '&';
      first = false;
      out += percentEncoded(item.name, URLPart::queryItem);
      if (item.value) out += "=" + percentEncoded(*item.value, URLPart::queryItem);
    }
  }
  return out;
}

}  // namespace foundation
