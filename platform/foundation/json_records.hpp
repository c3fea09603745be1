// Reading JSON records straight from the On-Demand walk: a record type lists its
// members under their keys once (`Members<R>`), and `readValue` fills it. A record is
// strict: it fits when it is an object whose every member fits and whose required
// (non-optional) members are there and not null; unknown keys are passed over. Of a key
// given twice in one object the last occurrence counts.
//
//   template <> struct foundation::json::Members<Point> {
//     static constexpr auto list = std::tuple{member("x", &Point::x), member("y", &Point::y)};
//   };
//   Point p;
//   bool fits = foundation::json::readValue(value, p);   // value: a foundation::json::Value
//   RecordFit fit = foundation::json::readRecordFit(value, p);   // which members did not fit
//
// A member of a type of one's own is read by a `readValue(Value&, T&)` found beside T.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/json_on_demand.hpp"

namespace foundation::json {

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

inline bool readValue(Value& value, std::string& text) { return read(value, text); }
inline bool readValue(Value& value, std::int64_t& number) { return read(value, number); }
inline bool readValue(Value& value, double& number) { return read(value, number); }
inline bool readValue(Value& value, bool& flag) { return read(value, flag); }

/// An optional member: null is absent; any other value must fit.
template <class T>
bool readValue(Value& value, std::optional<T>& out) {
  if (takeNull(value)) {
    out.reset();
    return true;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    std::string_view view;
    if (readView(value, view)) {
      // A record read again and again (only to check it) keeps its room.
      if (out) {
        out->assign(view);
      } else {
        out.emplace(view);
      }
      return true;
    }
  } else if constexpr (std::is_arithmetic_v<T>) {
    T scalar;
    if (readValue(value, scalar)) {
      out = scalar;
      return true;
    }
  } else if (readValue(value, out.emplace())) {
    return true;
  }
  out.reset();
  return false;
}

/// How many elements the last list of `T` on this thread held: a new list of them starts with
/// that much room, as documents read again and again have lists of much the same length.
template <class T>
std::size_t& lengthHint() {
  thread_local std::size_t length = 0;
  return length;
}

/// Reads the elements of a list with room for about as many as the last list of them had;
/// a much shorter one gives back the room it did not need.
template <class T, class ReadAll>
bool readLengthAsBefore(std::vector<T>& list, ReadAll&& readAll) {
  std::size_t& hint = lengthHint<T>();
  const std::size_t expected = hint;
  list.reserve(expected);
  const bool read = readAll();
  hint = list.size();
  if (list.size() < expected / 2) list.shrink_to_fit();
  return read;
}

/// The order in which members of R came in the objects read so far: writers keep to one,
/// so the key after member i is looked for first at the member that followed i last time.
template <class R>
struct MemberOrder;

template <Record R>
bool readRecord(Value& value, R& record, MemberOrder<R>& order);

/// Reads the elements of one list in turn; records among them share what their order taught.
template <class T>
class ElementReader {
 public:
  bool operator()(Value& value, T& element) {
    if constexpr (Record<T>) {
      return readRecord(value, element, order_);
    } else {
      return readValue(value, element);
    }
  }

 private:
  [[no_unique_address]] std::conditional_t<Record<T>, MemberOrder<T>, std::tuple<>> order_{};
};

/// A list inside a record: every element must fit, null included.
template <class T>
bool readValue(Value& value, std::vector<T>& out) {
  out.clear();
  return readLengthAsBefore(out, [&] {
    bool fits = true;
    ElementReader<T> read;
    const bool isArray = forEachElement(value, [&](Value& element) {
      if (!fits) return skip(element);
      fits = !takeNull(element) && read(element, out.emplace_back());
    });
    return isArray && fits;
  });
}

template <class R>
struct MemberOrder {
  static constexpr auto& members = Members<R>::list;
  static constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(members)>>;
  static_assert(count <= 32 && count < 255);

  static constexpr auto keys = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<std::string_view, count>{std::get<I>(members).key...};
  }(std::make_index_sequence<count>());

  using Reader = bool (*)(Value&, R&);
  static constexpr auto readers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Reader, count>{
        +[](Value& value, R& record) { return readValue(value, record.*(std::get<I>(members).field)); }...};
  }(std::make_index_sequence<count>());

  /// One bit for each member that must be there and not null.
  static constexpr std::uint32_t required = []<std::size_t... I>(std::index_sequence<I...>) {
    return ((IsOptional<std::remove_cvref_t<decltype(std::declval<R&>().*(std::get<I>(members).field))>>::value
                 ? 0u
                 : std::uint32_t{1} << I) |
            ... | 0u);
  }(std::make_index_sequence<count>());

  /// Which member followed member i (at `count`: came first) in the last object.
  std::array<std::uint8_t, count + 1> next = [] {
    std::array<std::uint8_t, count + 1> order{};
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint8_t>(i + 1);
    order[count] = 0;
    return order;
  }();

  // Short keys: a plain loop beats a call to compare them.
  static bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  /// The member under `key` that comes after member `previous` (`count` at the start),
  /// or `count` for a key no member has.
  std::size_t find(std::string_view key, std::size_t previous) {
    const std::size_t guess = next[previous];
    if (guess < count && sameKey(key, keys[guess])) return guess;
    for (std::size_t i = 0; i < count; ++i) {
      if (sameKey(key, keys[i])) {
        next[previous] = static_cast<std::uint8_t>(i);
        return i;
      }
    }
    return count;
  }
};

/// How a record was read: whether it was an object, and one bit (by place in its member
/// list) for each member that did not fit or that is required and was not there.
struct RecordFit {
  bool isObject = false;
  std::uint32_t faulty = 0;
  bool fits() const { return isObject && faulty == 0; }
};

template <Record R>
RecordFit readRecordChecked(Value& value, R& record, MemberOrder<R>& order);

/// Reads a record, its members looked for in the `order` seen so far.
template <Record R>
bool readRecord(Value& value, R& record, MemberOrder<R>& order) {
  return readRecordChecked(value, record, order).fits();
}

template <Record R>
RecordFit readRecordChecked(Value& value, R& record, MemberOrder<R>& order) {
  using Order = MemberOrder<R>;
  std::uint32_t seen = 0;
  std::uint32_t unfit = 0;
  std::size_t previous = Order::count;
  const bool isObject = forEachField(value, [&](std::string_view key, Value& v) {
    const std::size_t i = order.find(key, previous);
    if (i == Order::count) return skip(v);
    previous = i;
    const std::uint32_t bit = std::uint32_t{1} << i;
    seen |= bit;
    // Each occurrence forgets what an earlier one made of the member.
    if (Order::readers[i](v, record)) {
      unfit &= ~bit;
    } else {
      unfit |= bit;
    }
  });
  return {isObject, unfit | (Order::required & ~seen)};
}

/// A strict record: it fits when it is an object whose every member fits and whose
/// required members are there and not null. Unknown keys are passed over.
template <Record R>
bool readValue(Value& value, R& record) {
  MemberOrder<R> order;
  return readRecord(value, record, order);
}

/// As `readValue`, saying which members did not fit; `faulty` is meaningless for no object.
template <Record R>
RecordFit readRecordFit(Value& value, R& record) {
  MemberOrder<R> order;
  return readRecordChecked(value, record, order);
}

}  // namespace foundation::json
