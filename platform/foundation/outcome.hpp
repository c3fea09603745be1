// The outcome of an operation that gives nothing back but may fail: success, or the
// error that says what went wrong (German where a user reads it).
//
//   foundation::Outcome saved = saveList(path, widgets);
//   if (saved.failed()) std::cerr << saved.error() << '\n';
//
// `Outcome` carries a text; `OutcomeOf<E>` carries a layer's own error type.
// Neither converts to bool on purpose: `if (outcome)` would read as "it worked" to
// some and as "there is an error" to others.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace foundation {

template <typename E>
class [[nodiscard]] OutcomeOf {
 public:
  /// Success.
  OutcomeOf() = default;
  [[nodiscard]] static OutcomeOf failure(E error) { return OutcomeOf(std::move(error)); }

  [[nodiscard]] bool ok() const { return !error_.has_value(); }
  [[nodiscard]] bool failed() const { return error_.has_value(); }
  /// What went wrong; an empty error on success.
  [[nodiscard]] const E& error() const {
    static const E none{};
    return error_ ? *error_ : none;
  }

  friend bool operator==(const OutcomeOf&, const OutcomeOf&) = default;

 private:
  explicit OutcomeOf(E error) : error_(std::move(error)) {}

  std::optional<E> error_;
};

using Outcome = OutcomeOf<std::string>;

}  // namespace foundation
