// A timeline entry: one state of a widget, shown from its `date` on.
//
// Each widget has its own entry record; all it needs for the host is a `date` member.
// The host keeps entries of any widget as `AnyTimelineEntry` and hands them back to
// the widget that made them. Copies share the one entry, which never changes:
//
//   struct ClockEntry { foundation::Date date; int minutes = 0; };
//   widgetkit::AnyTimelineEntry entry{ClockEntry{foundation::Date{60}, 1}};
//   entry.date();                       // Date{60}
//   entry.as<ClockEntry>()->minutes;    // 1
#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <typeinfo>

#include "platform/foundation/date.hpp"

namespace widgetkit {

template <class Entry>
concept TimelineEntry = std::copy_constructible<Entry> && requires(const Entry& entry) {
  { entry.date } -> std::convertible_to<foundation::Date>;
};

/// An entry of some widget, with its date readable without knowing its type.
class AnyTimelineEntry {
 public:
  // Never itself first: asking whether a copy is a TimelineEntry would ask this
  // constructor again (clang 14 gives up on the recursion).
  template <class Entry>
    requires(!std::same_as<Entry, AnyTimelineEntry> && TimelineEntry<Entry>)
  explicit AnyTimelineEntry(Entry entry)
      : date_(entry.date), value_(std::make_shared<const Entry>(std::move(entry))), type_(&typeid(Entry)) {}

  foundation::Date date() const { return date_; }

  /// The entry as its own record, or nullptr when it is another widget's entry.
  template <class Entry>
  const Entry* as() const {
    return shared<Entry>().get();
  }
  /// The same, shared: it lives as long as any holder of it.
  template <class Entry>
  std::shared_ptr<const Entry> shared() const {
    if (const auto* held = std::any_cast<std::shared_ptr<const Entry>>(&value_)) return *held;
    return nullptr;
  }

  const std::type_info& type() const { return *type_; }

 private:
  foundation::Date date_;
  std::any value_;  // std::shared_ptr<const Entry>
  const std::type_info* type_;
};

}  // namespace widgetkit
