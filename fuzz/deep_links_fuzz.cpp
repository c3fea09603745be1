// Deep links built from arbitrary ids, deck names and query texts: the link is plain
// URL text, and every query name and value reads back exactly as given.
#include <map>

#include "data/deep_link.hpp"
#include "fuzz/fuzz_target.hpp"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Percent-decoded text; none for a "%" not followed by two upper-case hex digits.
std::optional<std::string> decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
    i += 2;
  }
  return out;
}

}  // namespace

VELLOQUIN_FUZZ_TARGET(deep_links) {
  using velloquin::fuzz::broken;
  velloquin::fuzz::Pieces pieces(bytes);
  const bool withPath = pieces.byte() & 1;
  const std::string id = pieces.next();
  std::map<std::string, std::string> query;
  while (!pieces.empty()) {
    std::string name = pieces.next();
    query[std::move(name)] = pieces.next();
  }
  const std::string link =
      velloquin::DeepLink::make("aufgabe", withPath ? std::optional<std::string>(id) : std::nullopt, query);
  for (const char c : link) {
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) broken();
  }
  const std::size_t mark = link.find('?');
  if (query.empty() != (mark == std::string::npos)) broken();
  if (query.empty()) return;
  std::map<std::string, std::string> read;
  std::string_view items = std::string_view(link).substr(mark + 1);
  while (true) {
    const std::string_view item = items.substr(0, items.find('&'));
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) broken();
    const auto name = decoded(item.substr(0, equals));
    const auto value = decoded(item.substr(equals + 1));
    if (!name || !value || !read.emplace(*name, *value).second) broken();
    if (item.size() == items.size()) break;
    items.remove_prefix(item.size() + 1);
  }
  if (read != query) broken();

  velloquin::DeepLink::learn(id, withPath);
}
