// A parsed JSON value held compactly for decoding: one flat list of nodes in document
// order and one buffer for all texts and keys.
//
// Built from reader events (`JSONDocument::Builder` is a `JSONEvents`); a builder can be
// cleared and refilled, so a streaming decoder keeps one element of a long list at a time
// without allocating again. Nodes are addressed by index; the value itself is node 0.
//
//   foundation::JSONDocument::Builder builder;
//   if (!foundation::readJSON(R"({"a": [1, 2]})", builder)) {
//     const foundation::JSONDocument& doc = builder.document();
//     auto a = doc.member(doc.root(), "a");        // the array
//     std::size_t n = doc.count(*a);               // 2
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/foundation/json_decoding_events.hpp"

namespace foundation {

class JSONDocument {
 public:
  enum class Type : std::uint8_t {
    null,
    boolean,
    integer,          // written with a minus sign, within the signed 64-bit range
    unsignedInteger,  // written without minus sign, within the unsigned 64-bit range
    floating,         // written with fraction or exponent, or out of those ranges
    string,
    array,
    object,
  };
  using Index = std::uint32_t;

  class Builder;

  Index root() const { return 0; }

  Type type(Index node) const { return nodes_[node].type; }
  bool boolean(Index node) const { return nodes_[node].boolean; }
  std::int64_t integer(Index node) const { return nodes_[node].integer; }
  std::uint64_t unsignedInteger(Index node) const { return nodes_[node].unsignedInteger; }
  double floating(Index node) const { return nodes_[node].floating; }
  std::string_view string(Index node) const { return text(nodes_[node].span); }
  /// The key of a node that is an object member; empty for elements and the root.
  std::string_view key(Index node) const { return text(nodes_[node].key); }

  /// Elements of an array or members of an object.
  std::size_t count(Index container) const { return nodes_[container].span.length; }
  /// The first element or member of a non-empty container.
  static Index first(Index container) { return container + 1; }
  /// The node after `node` and everything inside it: its next sibling, if it has one.
  Index next(Index node) const {
    const Node& n = nodes_[node];
    return n.type == Type::array || n.type == Type::object ? n.span.offset : node + 1;
  }

  /// The member of `object` under `key`. When the key repeats, the last one counts.
  /// The search begins at `from`, a member of `object` or the end of it, and goes round:
  /// readers that ask for the members in the order they are written find each at once.
  std::optional<Index> member(Index object, std::string_view key) const {
    return member(object, key, first(object));
  }
  std::optional<Index> member(Index object, std::string_view key, Index from) const;
  /// Every key of `object` once, with the node of its last occurrence, in byte order
  /// of the keys: the order and choice of a key-sorted map filled in document order.
  std::vector<Index> membersByKey(Index object) const;

  /// A number as JSON writes it, for messages.
  std::string numberText(Index node) const;

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  struct Node {
    Type type = Type::null;
    bool repeatsKeys = false;  // an object in which some key occurs more than once
    Span key{0, 0};            // in text_
    union {
      std::int64_t integer = 0;
      bool boolean;
      std::uint64_t unsignedInteger;
      double floating;
      // A string: its text in text_. A container: offset is the index after its last
      // descendant, length the number of its elements or members.
      Span span;
    };
  };

  std::string_view text(Span span) const { return {text_.data() + span.offset, span.length}; }

  std::vector<Node> nodes_;
  std::string text_;
};

/// Collects the events of one JSON value into a document.
class JSONDocument::Builder final : public JSONEvents {
 public:
  Builder() = default;
  // Its key sets refer to the document inside it.
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  /// Forgets the value, keeping the memory for the next one.
  void clear();
  /// True once one whole value has been received.
  bool complete() const { return !document_.nodes_.empty() && open_.empty(); }

  const JSONDocument& document() const { return document_; }
  JSONDocument take() && { return std::move(document_); }

  void null() override { add(Type::null).integer = 0; }
  void boolean(bool value) override { add(Type::boolean).boolean = value; }
  void integer(std::int64_t value) override { add(Type::integer).integer = value; }
  void unsignedInteger(std::uint64_t value) override {
    add(Type::unsignedInteger).unsignedInteger = value;
  }
  void floating(double value) override { add(Type::floating).floating = value; }
  void string(std::string_view value) override { add(Type::string).span = store(value); }
  void startObject() override { open(Type::object); }
  void key(std::string_view key) override;
  void endObject() override { close(); }
  void startArray() override { open(Type::array); }
  void endArray() override { close(); }

 private:
  Node& add(Type type);
  void open(Type type);
  void close();
  Span store(std::string_view text);

  struct Open {
    Index node;
    std::uint64_t keyBits;  // one bit per key hash seen in an object, to spot repeats cheaply
    bool keysHashed = false;  // its keys are in keySets_ at the same depth
  };

  /// Keys of a large object by their text in the document, to spot a repeat at once.
  struct KeyHash {
    const JSONDocument* document;
    std::size_t operator()(Span key) const;
  };
  struct KeyEqual {
    const JSONDocument* document;
    bool operator()(Span a, Span b) const;
  };
  using KeySet = std::unordered_set<Span, KeyHash, KeyEqual>;

  bool repeatsKey(Open& object, std::string_view key);

  JSONDocument document_;
  std::vector<Open> open_;  // containers not yet closed, innermost last
  std::vector<KeySet> keySets_;  // by depth of open_, kept for the next large object
  Span pendingKey_{0, 0};    // the key of the next value inside an object
};

}  // namespace foundation
