// The outcome of an operation that gives nothing back but may fail: success, or the
// description of what went wrong (German where a user reads it).
//
//   foundation::Outcome saved = saveList(path, widgets);
//   if (saved.failed()) std::cerr << saved.error() << '\n';
//
// It has no conversion to bool on purpose: `if (outcome)` would read as "it worked" to
// some and as "there is an error" to others.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace foundation {

class [[nodiscard]] Outcome {
 public:
  /// Success.
  Outcome() = default;
  static Outcome failure(std::string description) { return Outcome(std::move(description)); }

  bool ok() const { return !error_.has_value(); }
  bool failed() const { return error_.has_value(); }
  /// What went wrong; empty on success.
  const std::string& error() const {
    static const std::string none;
    return error_ ? *error_ : none;
  }

  friend bool operator==(const Outcome&, const Outcome&) = default;

 private:
  explicit Outcome(std::string description) : error_(std::move(description)) {}

  std::optional<std::string> error_;
};

}  // namespace foundation
