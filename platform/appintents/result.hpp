// Failures as values: an intent that cannot be built or run gives an `IntentError` with a
// German message for the user, never an exception.
//
//   appintents::Result<AnyIntent> made = registry.make("ToggleTaskIntent", {{"taskId", "t1"}});
//   if (!made) std::cerr << made.error().message << '\n';  // e.g. "Unbekannte Aktion: X"
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace appintents {

struct IntentError {
  std::string message;

  friend bool operator==(const IntentError&, const IntentError&) = default;
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}       // NOLINT: implicit on purpose
  Result(IntentError error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool hasValue() const { return state_.index() == 0; }
  explicit operator bool() const { return hasValue(); }

  /// Only after checking `hasValue()`.
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  /// Only after `hasValue()` said false.
  const IntentError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, IntentError> state_;
};

}  // namespace appintents
