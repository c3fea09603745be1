#include "platform/foundation/json_decoding_document.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace foundation {

namespace {

/// One of 64 bits for a key, from its length and three of its bytes.
unsigned keyHashBit(std::string_view key) {
  std::uint64_t h = key.size();
  if (!key.empty()) {
    h = h * 131 + static_cast<unsigned char>(key.front());
    h = h * 131 + static_cast<unsigned char>(key[key.size() / 2]);
    h = h * 131 + static_cast<unsigned char>(key.back());
  }
  return static_cast<unsigned>((h * 0x9E3779B97F4A7C15ULL) >> 58);
}

// Most keys differ in length or first byte; those need no call to compare the rest.
bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

}  // namespace

std::optional<JSONDocument::Index> JSONDocument::member(Index object, std::string_view key,
                                                       Index from) const {
  if (type(object) != Type::object) return std::nullopt;
  const Index end = next(object);
  if (nodes_[object].repeatsKeys) {
    std::optional<Index> found;
    for (Index m = first(object); m < end; m = next(m)) {
      if (sameKey(this->key(m), key)) found = m;
    }
    return found;
  }
  for (Index m = from; m < end; m = next(m)) {
    if (sameKey(this->key(m), key)) return m;
  }
  for (Index m = first(object); m < from; m = next(m)) {
    if (sameKey(this->key(m), key)) return m;
  }
  return std::nullopt;
}

std::vector<JSONDocument::Index> JSONDocument::membersByKey(Index object) const {
  std::vector<Index> members;
  if (type(object) != Type::object) return members;
  members.reserve(count(object));
  const Index end = next(object);
  for (Index m = first(object); m < end; m = next(m)) members.push_back(m);
  // Stable: of equal keys the last stays last, and is the one kept.
  std::stable_sort(members.begin(), members.end(),
                   [&](Index a, Index b) { return key(a) < key(b); });
  std::vector<Index> kept;
  kept.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i + 1 < members.size() && key(members[i + 1]) == key(members[i])) continue;
    kept.push_back(members[i]);
  }
  return kept;
}

std::string JSONDocument::numberText(Index node) const {
  switch (type(node)) {
    case Type::integer: return nlohmann::json(integer(node)).dump();
    case Type::unsignedInteger: return nlohmann::json(unsignedInteger(node)).dump();
    case Type::floating: return nlohmann::json(floating(node)).dump();
    default: return {};
  }
}

// ---- Builder ----

void JSONDocument::Builder::clear() {
  document_.nodes_.clear();
  document_.text_.clear();
  for (const Open& open : open_) {
    if (open.keysHashed) keySets_[&open - open_.data()].clear();
  }
  open_.clear();
  pendingKey_ = {};
}

JSONDocument::Node& JSONDocument::Builder::add(Type type) {
  Node& node = document_.nodes_.emplace_back();
  node.type = type;
  node.key = pendingKey_;
  pendingKey_ = {};
  if (!open_.empty()) ++document_.nodes_[open_.back().node].span.length;
  return node;
}

void JSONDocument::Builder::open(Type type) {
  add(type).span = {};
  open_.push_back({static_cast<Index>(document_.nodes_.size() - 1), 0, false});
}

void JSONDocument::Builder::close() {
  document_.nodes_[open_.back().node].span.offset = static_cast<Index>(document_.nodes_.size());
  if (open_.back().keysHashed) keySets_[open_.size() - 1].clear();
  open_.pop_back();
}

void JSONDocument::Builder::key(std::string_view key) {
  pendingKey_ = store(key);
  Open& object = open_.back();
  if (!document_.nodes_[object.node].repeatsKeys && repeatsKey(object, key)) {
    document_.nodes_[object.node].repeatsKeys = true;
  }
}

bool JSONDocument::Builder::repeatsKey(Open& object, std::string_view key) {
  // Beyond this many keys, comparing each new one with all before it would cost time
  // growing with the square of the count; a set of the keys costs a constant.
  constexpr std::size_t kFewKeys = 16;
  if (object.keysHashed) return !keySets_[open_.size() - 1].insert(pendingKey_).second;

  // Only a key whose hash bit is already set can be a repeat; then compare it for real
  // with the members so far, which are all complete.
  const std::uint64_t bit = std::uint64_t{1} << keyHashBit(key);
  const bool maybe = (object.keyBits & bit) != 0;
  object.keyBits |= bit;
  if (!maybe) return false;
  const auto end = static_cast<Index>(document_.nodes_.size());
  std::size_t earlier = 0;
  for (Index m = first(object.node); m < end; m = document_.next(m), ++earlier) {
    if (sameKey(document_.key(m), key)) return true;
  }
  if (earlier < kFewKeys) return false;

  while (keySets_.size() < open_.size()) {
    keySets_.emplace_back(0, KeyHash{&document_}, KeyEqual{&document_});
  }
  KeySet& keys = keySets_[open_.size() - 1];
  for (Index m = first(object.node); m < end; m = document_.next(m)) keys.insert(document_.nodes_[m].key);
  keys.insert(pendingKey_);
  object.keysHashed = true;
  return false;
}

std::size_t JSONDocument::Builder::KeyHash::operator()(Span key) const {
  return std::hash<std::string_view>{}(document->text(key));
}

bool JSONDocument::Builder::KeyEqual::operator()(Span a, Span b) const {
  return document->text(a) == document->text(b);
}

JSONDocument::Span JSONDocument::Builder::store(std::string_view text) {
  const Span span{static_cast<std::uint32_t>(document_.text_.size()),
                  static_cast<std::uint32_t>(text.size())};
  document_.text_.append(text);
  return span;
}

}  // namespace foundation
