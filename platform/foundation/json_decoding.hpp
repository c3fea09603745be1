// Typed JSON decoding with coding paths and four error kinds.
//
// Bytes are parsed once into a compact JSON document; record types then pull their
// members out of it by key. Every value knows the path of keys and list indexes that
// led to it, so a failure names where it happened ("tasks.3.id") and what kind of
// failure it was. A type becomes decodable by specialising `JSONDecodable<T>` with
// `static Decoded<T> decode(const DecodingValue&)`:
//
//   template <> struct foundation::JSONDecodable<Point> {
//     static Decoded<Point> decode(const DecodingValue& value) {
//       KeyedDecodingContainer c(value);
//       Point p{c.decode<double>("x"), c.decodeIfPresent<double>("y")};
//       return c.finish(std::move(p));
//     }
//   };
//   foundation::Decoded<Point> p = foundation::JSONDecoder::decode<Point>(R"({"x": 1})");
//
// Large documents can be decoded piece by piece instead: `JSONDecoder::read` streams the
// reader's events, and a decoder collects one piece at a time with a
// `JSONDocument::Builder` and decodes it from a `DecodingValue` on that piece.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/json_decoding_document.hpp"
#include "platform/foundation/json_decoding_events.hpp"
#include "platform/foundation/result.hpp"

namespace foundation {

/// One step of a coding path: a member key, or a list index (then `intValue` is set).
struct CodingKey {
  std::string stringValue;
  std::optional<int> intValue;

  friend bool operator==(const CodingKey&, const CodingKey&) = default;
};
using CodingPath = std::vector<CodingKey>;

/// The path as people read it: indexes in decimal, keys as written, joined with ".".
std::string dottedPath(const CodingPath& path);

struct DecodingError {
  enum class Kind {
    /// A value is there but of another JSON type or form than the member needs.
    typeMismatch,
    /// A required member, or an element of a list, is JSON null.
    valueNotFound,
    /// A required member is missing from its object.
    keyNotFound,
    /// The bytes are not JSON, or a number does not fit the member's form.
    dataCorrupted,
  };

  Kind kind;
  CodingPath codingPath;
  std::string debugDescription;

  /// The default text of the error, naming kind, path and description.
  std::string description() const;
};

template <typename T>
using Decoded = Result<T, DecodingError>;

/// A JSON value inside the document being decoded, together with the path that led to it.
/// Paths are chained through the values on the decoders' stack, so a child must not
/// outlive the value it was taken from, nor any value the document it reads.
class DecodingValue {
 public:
  using Type = JSONDocument::Type;

  /// The document's value: an empty path.
  explicit DecodingValue(const JSONDocument& document) : document_(&document) {}

  const JSONDocument& document() const { return *document_; }
  JSONDocument::Index node() const { return node_; }
  Type type() const { return document_->type(node_); }
  bool isNull() const { return type() == Type::null; }
  bool isArray() const { return type() == Type::array; }
  bool isObject() const { return type() == Type::object; }
  /// Elements of an array or members of an object.
  std::size_t count() const { return document_->count(node_); }
  CodingPath codingPath() const;

  /// A member of this object, or std::nullopt when this is no object or lacks the key.
  std::optional<DecodingValue> member(std::string_view key) const {
    return member(key, JSONDocument::first(node_));
  }
  /// The same, searching from `from` on (see `JSONDocument::member`).
  std::optional<DecodingValue> member(std::string_view key, JSONDocument::Index from) const;

  /// Calls `visit(element)` for the elements of this array in order while it returns true;
  /// false when a call returned false.
  template <typename Visit>
  bool forEachElement(Visit&& visit) const {
    if (!isArray()) return true;
    const JSONDocument::Index end = document_->next(node_);
    long index = 0;
    for (JSONDocument::Index e = JSONDocument::first(node_); e < end; e = document_->next(e)) {
      if (!visit(DecodingValue(*document_, e, this, {}, index++))) return false;
    }
    return true;
  }

  /// Calls `visit(key, value)` for each key of this object once, the last value of a
  /// repeated key, in byte order of the keys, while it returns true.
  template <typename Visit>
  bool forEachMemberByKey(Visit&& visit) const {
    for (const JSONDocument::Index m : document_->membersByKey(node_)) {
      const std::string_view key = document_->key(m);
      if (!visit(key, DecodingValue(*document_, m, this, key, -1))) return false;
    }
    return true;
  }

  DecodingError typeMismatch(std::string_view expectedType) const;
  DecodingError valueNotFound(std::string_view expectedType) const;
  DecodingError dataCorrupted(std::string debugDescription) const;

 private:
  DecodingValue(const JSONDocument& document, JSONDocument::Index node, const DecodingValue* parent,
                std::string_view key, long index)
      : document_(&document), node_(node), parent_(parent), key_(key), index_(index) {}

  const JSONDocument* document_;
  JSONDocument::Index node_ = 0;
  const DecodingValue* parent_ = nullptr;
  std::string_view key_;
  long index_ = -1;  // a list index when >= 0, else a member key (or the root)
};

/// Specialise for every decodable type. Provided: std::string, std::int64_t, double, bool,
/// std::vector<T>, std::map<std::string, T>. A specialisation may name its type in
/// `static constexpr std::string_view kName` for error texts.
template <typename T>
struct JSONDecodable;

/// The name error texts use for T: its `kName`, else a JSON object.
template <typename T>
constexpr std::string_view decodingTypeName() {
  if constexpr (requires { JSONDecodable<T>::kName; }) {
    return JSONDecodable<T>::kName;
  } else {
    return "Dictionary<String, Any>";
  }
}

/// Reads the members of one JSON object. The first failure is kept and later calls return
/// empty values, so a record decoder reads its members in order and asks `finish` at the end.
class KeyedDecodingContainer {
 public:
  /// Fails with typeMismatch when `value` is not a JSON object.
  explicit KeyedDecodingContainer(const DecodingValue& value);
  KeyedDecodingContainer(const KeyedDecodingContainer&) = delete;
  KeyedDecodingContainer& operator=(const KeyedDecodingContainer&) = delete;

  bool failed() const { return error_.has_value(); }
  const std::optional<DecodingError>& error() const { return error_; }
  const DecodingValue& value() const { return value_; }

  /// A required member: missing is keyNotFound, null is valueNotFound.
  template <typename T>
  T decode(std::string_view key) {
    if (failed()) return T{};
    auto member = find(key);
    if (!member) {
      fail(keyNotFound(key));
      return T{};
    }
    if (member->isNull()) {
      fail(member->valueNotFound(decodingTypeName<T>()));
      return T{};
    }
    return take(JSONDecodable<T>::decode(*member));
  }

  /// An optional member: missing or null is std::nullopt; any other failure fails the record.
  template <typename T>
  std::optional<T> decodeIfPresent(std::string_view key) {
    if (failed()) return std::nullopt;
    auto member = find(key);
    if (!member || member->isNull()) return std::nullopt;
    return take(JSONDecodable<T>::decode(*member));
  }

  /// A member decoded on its own: any failure leaves it absent and the record intact.
  template <typename T>
  std::optional<T> decodeIfPresentLeniently(std::string_view key) const {
    auto member = find(key);
    if (!member || member->isNull()) return std::nullopt;
    auto decoded = JSONDecodable<T>::decode(*member);
    if (!decoded) return std::nullopt;
    return std::move(decoded).value();
  }

  /// The finished record, or the first failure met while reading it.
  template <typename R>
  Decoded<R> finish(R record) const {
    if (error_) return *error_;
    return record;
  }

 private:
  template <typename T>
  T take(Decoded<T>&& decoded) {
    if (!decoded) {
      fail(decoded.error());
      return T{};
    }
    return std::move(decoded).value();
  }
  void fail(DecodingError error) {
    if (!error_) error_ = std::move(error);
  }
  DecodingError keyNotFound(std::string_view key) const;

  /// The member under `key`, searched from just after the member found last: records
  /// read their members in the order writers usually put them.
  std::optional<DecodingValue> find(std::string_view key) const {
    auto member = value_.member(key, cursor_);
    if (member) cursor_ = value_.document().next(member->node());
    return member;
  }

  DecodingValue value_;
  mutable JSONDocument::Index cursor_;
  std::optional<DecodingError> error_;
};

struct JSONDecoder {
  /// Parses UTF-8 JSON text; bytes that are not JSON give dataCorrupted with an empty path.
  static Decoded<JSONDocument> parse(std::string_view bytes);

  /// Streams the values of UTF-8 JSON text to `events`; bytes that are not JSON give the
  /// same error as `parse`, after the events read until the fault.
  static std::optional<DecodingError> read(std::string_view bytes, JSONEvents& events);

  template <typename T>
  static Decoded<T> decode(std::string_view bytes) {
    auto document = parse(bytes);
    if (!document) return document.error();
    return JSONDecodable<T>::decode(DecodingValue(document.value()));
  }
};

// ---- Provided value forms ----

template <>
struct JSONDecodable<std::string> {
  static constexpr std::string_view kName = "String";
  /// A JSON string only; numbers are not turned into text.
  static Decoded<std::string> decode(const DecodingValue& value);
};

template <>
struct JSONDecodable<std::int64_t> {
  static constexpr std::string_view kName = "Int64";
  /// A JSON number whose value is whole and within the signed 64-bit range, however
  /// written (3.0 and 3e2 are whole); 3.5 or 1e20 are dataCorrupted.
  static Decoded<std::int64_t> decode(const DecodingValue& value);
};

template <>
struct JSONDecodable<double> {
  static constexpr std::string_view kName = "Double";
  /// Any finite JSON number.
  static Decoded<double> decode(const DecodingValue& value);
};

template <>
struct JSONDecodable<bool> {
  static constexpr std::string_view kName = "Bool";
  /// JSON true or false only; 0, 1 and "true" are type mismatches.
  static Decoded<bool> decode(const DecodingValue& value);
};

/// Every element must decode; a JSON null element is valueNotFound.
template <typename T>
struct JSONDecodable<std::vector<T>> {
  static constexpr std::string_view kName = "Array";
  static Decoded<std::vector<T>> decode(const DecodingValue& value) {
    if (!value.isArray()) return value.typeMismatch(kName);
    std::vector<T> elements;
    elements.reserve(value.count());
    std::optional<DecodingError> error;
    value.forEachElement([&](const DecodingValue& element) {
      if (element.isNull()) {
        error = element.valueNotFound(decodingTypeName<T>());
        return false;
      }
      auto decoded = JSONDecodable<T>::decode(element);
      if (!decoded) {
        error = decoded.error();
        return false;
      }
      elements.push_back(std::move(decoded).value());
      return true;
    });
    if (error) return *std::move(error);
    return elements;
  }
};

/// A JSON object whose every member value must decode; null values are valueNotFound.
/// Members are decoded in byte order of their keys; of a repeated key the last value counts.
template <typename T>
struct JSONDecodable<std::map<std::string, T>> {
  static constexpr std::string_view kName = "Dictionary";
  static Decoded<std::map<std::string, T>> decode(const DecodingValue& value) {
    if (!value.isObject()) return value.typeMismatch(kName);
    std::map<std::string, T> members;
    std::optional<DecodingError> error;
    value.forEachMemberByKey([&](std::string_view key, const DecodingValue& member) {
      if (member.isNull()) {
        error = member.valueNotFound(decodingTypeName<T>());
        return false;
      }
      auto decoded = JSONDecodable<T>::decode(member);
      if (!decoded) {
        error = decoded.error();
        return false;
      }
      members.emplace_hint(members.end(), std::string(key), std::move(decoded).value());
      return true;
    });
    if (error) return *std::move(error);
    return members;
  }
};

}  // namespace foundation
