#include "data/deep_link.hpp"

#include "data/date_kit.hpp"
#include "platform/foundation/url_components.hpp"

namespace velloquin {
namespace {

constexpr const char* kScheme = "velloquin";

}  // namespace

std::string DeepLink::make(const std::string& host, const std::optional<std::string>& path,
                           const std::map<std::string, std::string>& query) {
  foundation::URLComponents components;
  components.scheme = kScheme;
  components.host = host;
  // A present path gets a leading "/", so an empty id leaves a trailing "/" and a "/" inside the
  // id stays a separator.
  if (path) components.path = "/" + *path;
  if (!query.empty()) {
    // The map already iterates in ascending name order, which keeps links stable.
    std::vector<foundation::URLQueryItem> items;
    for (const auto& [name, value] : query) items.push_back({name, value});
    components.queryItems = std::move(items);
  }
  // When the components give no text, the fallback is scheme and host alone, with path and query
  // dropped.
  if (auto text = components.string()) return *std::move(text);
  std::string fallback = kScheme;
  fallback.append("://").append(host);
  return fallback;
}

const std::string& DeepLink::tasks() {
  static const std::string link = make("aufgaben", std::nullopt, {});
  return link;
}

const std::string& DeepLink::projects() {
  static const std::string link = make("projekte", std::nullopt, {});
  return link;
}

const std::string& DeepLink::notes() {
  static const std::string link = make("notizen", std::nullopt, {});
  return link;
}

std::string DeepLink::calendar(const std::optional<foundation::Date>& date) {
  if (!date) return make("kalender", std::nullopt, {});
  return make("kalender", std::nullopt, {{"datum", DateKit::ymd(*date)}});
}

std::string DeepLink::learn(const std::optional<std::string>& deck, bool start) {
  std::map<std::string, std::string> query;
  if (deck) query.emplace("stapel", *deck);
  // With both items set, "stapel" sorts before "start" because 'p' comes before 'r', giving
  // "?stapel=…&start=1".
  if (start) query.emplace("start", "1");
  return make("lernen", std::nullopt, query);
}

}  // namespace velloquin
