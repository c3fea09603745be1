// A value or the error that took its place: failures travel as values, never as
// exceptions, across the layers.
//
//   foundation::Result<std::string, FileError> r = readFile(path);
//   if (r) use(r.value()); else report(r.error().domain);
#pragma once

#include <utility>
#include <variant>

namespace foundation {

template <typename T, typename E>
class [[nodiscard]] Result {
 public:
  Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Result(E error) : content_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit by design

  bool ok() const { return content_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(content_); }
  T& value() & { return std::get<0>(content_); }
  T&& value() && { return std::get<0>(std::move(content_)); }
  const E& error() const { return std::get<1>(content_); }

 private:
  std::variant<T, E> content_;
};

}  // namespace foundation
