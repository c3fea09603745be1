// The snapshot a `WidgetData` holds: read-only, and shared by every value made from one
// decode, so that loading an unchanged snapshot again copies nothing. Reads like the
// optional snapshot it stands for, and finds tasks by id through an index made at most
// once per decode, the first time anyone asks; the tasks' due days are read as seldom.
//
//   SharedSnapshot s = decodeSnapshot(bytes);   // or a Snapshot, or std::nullopt
//   if (s && s->tasks) …
//   if (const TaskById* found = s.task("t1")) use(*found->first);
//   const auto& due = s.taskDueDays();   // due[i]: the day (*s->tasks)[i].due names
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/day_text.hpp"
#include "data/snapshot.hpp"

namespace velloquin {

/// The tasks sharing one id: the first in snapshot order, and whether any is done.
struct TaskById {
  const TaskItem* first = nullptr;
  bool anyDone = false;
};

class SharedSnapshot {
 public:
  SharedSnapshot() = default;
  SharedSnapshot(std::nullopt_t) {}  // NOLINT: reads as an absent snapshot
  SharedSnapshot(Snapshot snapshot)  // NOLINT
      : shared_(std::make_shared<const Shared>(std::move(snapshot))) {}
  SharedSnapshot(Opt<Snapshot> snapshot)  // NOLINT
      : shared_(snapshot ? std::make_shared<const Shared>(std::move(snapshot)) : nullptr) {}

  bool has_value() const { return shared_ && shared_->value.has_value(); }
  explicit operator bool() const { return has_value(); }
  const Snapshot& operator*() const { return *shared_->value; }
  const Snapshot* operator->() const { return &*shared_->value; }
  /// Throws std::bad_optional_access when absent, as the optional does.
  const Snapshot& value() const { return static_cast<const Opt<Snapshot>&>(*this).value(); }
  operator const Opt<Snapshot>&() const { return shared_ ? shared_->value : none(); }  // NOLINT

  /// The snapshot's tasks with this id; null when there is none (or no snapshot).
  const TaskById* task(std::string_view id) const;

  /// The day each task's due text names, in the order of the tasks (empty without tasks),
  /// read from the texts once per decode.
  const std::vector<std::optional<DayText>>& taskDueDays() const;

  /// Whether `other` shares this very decode (not merely equal contents).
  bool sameDecode(const std::weak_ptr<const void>& other) const {
    return !other.expired() && !other.owner_before(shared_) && !shared_.owner_before(other);
  }
  /// Stands for this decode without keeping it alive.
  std::weak_ptr<const void> decodeToken() const { return shared_; }

 private:
  struct Shared {
    explicit Shared(Opt<Snapshot> snapshot) : value(std::move(snapshot)) {}
    Opt<Snapshot> value;
    // Keys view the ids inside `value`, which never changes.
    mutable std::once_flag indexed;
    mutable std::unordered_map<std::string_view, TaskById> tasksById;
    mutable std::once_flag dueDaysRead;
    mutable std::vector<std::optional<DayText>> dueDays;
  };
  static const Opt<Snapshot>& none() {
    static const Opt<Snapshot> absent;
    return absent;
  }
  std::shared_ptr<const Shared> shared_;
};

}  // namespace velloquin
