// Where the live host puts what it shows: pictures in a folder, or windows on the
// desktop. The host decides when each placed widget shows which entry; the output
// only draws it.
#pragma once

#include <string>
#include <vector>

#include "platform/widgetcenter/installed_widgets.hpp"
#include "platform/widgetkit/timeline_entry.hpp"
#include "platform/widgetkit/widget.hpp"

namespace host {

class HostOutput {
 public:
  virtual ~HostOutput() = default;

  /// Shows `entry` for the placed widget. `reloaded` is true for the first entry of a
  /// new timeline. False when it could not be shown; the host tries again next round.
  virtual bool show(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
                    bool reloaded) = 0;

  /// Where things are shown, for the host's first message ("Bilder in …").
  virtual std::string description() const = 0;

  /// The widget was removed from the registry (or changed so that it is placed anew).
  virtual void withdraw(const widgetkit::InstalledWidget& placed) = 0;

  /// The registry was read: its ids in their order there.
  virtual void registryRead(const std::vector<std::string>& /*ids*/) {}
};

}  // namespace host
