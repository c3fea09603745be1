// The snapshot a `WidgetData` holds: read-only, and shared by every value made from one
// decode, so that loading an unchanged snapshot again copies nothing. Reads like the
// optional snapshot it stands for.
//
//   SharedSnapshot s = decodeSnapshot(bytes);   // or a Snapshot, or std::nullopt
//   if (s && s->tasks) …
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "data/snapshot.hpp"

namespace velloquin {

class SharedSnapshot {
 public:
  SharedSnapshot() = default;
  SharedSnapshot(std::nullopt_t) {}  // NOLINT: reads as an absent snapshot
  SharedSnapshot(Snapshot snapshot)  // NOLINT
      : value_(std::make_shared<const Opt<Snapshot>>(std::move(snapshot))) {}
  SharedSnapshot(Opt<Snapshot> snapshot)  // NOLINT
      : value_(snapshot ? std::make_shared<const Opt<Snapshot>>(std::move(snapshot)) : nullptr) {}
  /// Shares a decoded value as it is.
  explicit SharedSnapshot(std::shared_ptr<const Opt<Snapshot>> shared) : value_(std::move(shared)) {}

  bool has_value() const { return value_ && value_->has_value(); }
  explicit operator bool() const { return has_value(); }
  const Snapshot& operator*() const { return **value_; }
  const Snapshot* operator->() const { return &**value_; }
  /// Throws std::bad_optional_access when absent, as the optional does.
  const Snapshot& value() const { return static_cast<const Opt<Snapshot>&>(*this).value(); }
  operator const Opt<Snapshot>&() const { return value_ ? *value_ : none(); }  // NOLINT

 private:
  static const Opt<Snapshot>& none() {
    static const Opt<Snapshot> absent;
    return absent;
  }
  std::shared_ptr<const Opt<Snapshot>> value_;
};

}  // namespace velloquin
