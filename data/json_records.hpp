// Reading JSON records straight from the On-Demand walk: a record type lists its
// members under their keys once (`Members<R>`), and `readValue` fills it. A record is
// strict: it fits when it is an object whose every member fits and whose required
// (non-optional) members are there and not null; unknown keys are passed over. Of a key
// given twice in one object the last occurrence counts.
//
//   template <> struct velloquin::records::Members<Point> {
//     static constexpr auto list = std::tuple{member("x", &Point::x), member("y", &Point::y)};
//   };
//   Point p;
//   bool fits = velloquin::records::readValue(value, p);   // value: a foundation::json::Value
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/json_on_demand.hpp"

namespace velloquin::records {

namespace json = foundation::json;
using json::Value;

// The text is walked once, in document order, straight into the records. A record is
// described by its members and their keys; a member's last occurrence counts, as if the
// earlier ones were not there, so each occurrence first forgets what came before.

/// A member of record R under its JSON key.
template <class R, class M>
struct Member {
  std::string_view key;
  M R::*field;
};

template <class R, class M>
constexpr Member<R, M> member(std::string_view key, M R::*field) {
  return {key, field};
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// The members of each record, in the order writers put them.
template <class R>
struct Members;

template <class R>
concept Record = requires { Members<R>::list; };

// Each reads one value into its target: false when the value does not fit.
template <Record R>
bool readValue(Value& value, R& record);
template <class T>
bool readValue(Value& value, std::optional<T>& out);
template <class T>
bool readValue(Value& value, std::vector<T>& out);

inline bool readValue(Value& value, std::string& text) { return json::read(value, text); }
inline bool readValue(Value& value, std::int64_t& number) { return json::read(value, number); }
inline bool readValue(Value& value, double& number) { return json::read(value, number); }
inline bool readValue(Value& value, bool& flag) { return json::read(value, flag); }

/// An optional member: null is absent; any other value must fit.
template <class T>
bool readValue(Value& value, std::optional<T>& out) {
  out.reset();
  if (json::takeNull(value)) return true;
  if (readValue(value, out.emplace())) return true;
  out.reset();
  return false;
}

/// A list inside a record: every element must fit, null included.
template <class T>
bool readValue(Value& value, std::vector<T>& out) {
  out.clear();
  bool fits = true;
  const bool isArray = json::forEachElement(value, [&](Value& element) {
    if (!fits) return json::skip(element);
    fits = !json::takeNull(element) && readValue(element, out.emplace_back());
  });
  return isArray && fits;
}

/// Which members were met and which of them did not fit, one bit each.
struct Marks {
  std::uint32_t seen = 0;
  std::uint32_t unfit = 0;
};

// Most keys differ from a member's in length or first byte; those need no call to compare the rest.
[[gnu::always_inline]] constexpr bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

template <class R, class Tuple, std::size_t... I>
bool readMember(std::string_view key, Value& value, R& record, const Tuple& members, Marks& marks,
                std::index_sequence<I...>) {
  const auto take = [&](auto& field, std::uint32_t bit) {
    marks.seen |= bit;
    if (readValue(value, field)) {
      marks.unfit &= ~bit;
    } else {
      marks.unfit |= bit;
    }
    return true;
  };
  return ((sameKey(key, std::get<I>(members).key) &&
           take(record.*(std::get<I>(members).field), std::uint32_t{1} << I)) ||
          ...);
}

template <class R, class Tuple, std::size_t... I>
constexpr std::uint32_t requiredMembers(std::index_sequence<I...>) {
  using Fields = std::remove_cvref_t<Tuple>;
  return ((IsOptional<std::remove_cvref_t<decltype(std::declval<R&>().*(
                                               std::get<I>(std::declval<Fields>()).field))>>::value
               ? 0u
               : std::uint32_t{1} << I) |
          ... | 0u);
}

/// A strict record: it fits when it is an object whose every member fits and whose
/// required members are there and not null. Unknown keys are passed over.
template <Record R>
bool readValue(Value& value, R& record) {
  constexpr auto& members = Members<R>::list;
  using Tuple = std::remove_cvref_t<decltype(members)>;
  constexpr auto indexes = std::make_index_sequence<std::tuple_size_v<Tuple>>();
  static_assert(std::tuple_size_v<Tuple> <= 32);
  constexpr std::uint32_t required = requiredMembers<R, Tuple>(indexes);
  Marks marks;
  const bool isObject = json::forEachField(value, [&](std::string_view key, Value& v) {
    if (!readMember(key, v, record, members, marks, indexes)) json::skip(v);
  });
  return isObject && marks.unfit == 0 && (marks.seen & required) == required;
}


}  // namespace velloquin::records
