// Who the widget host is: the names a program gives its host, its control tool and their
// folders. The kit names no product; a program adopts its identity first thing in `main`,
// before any other thread runs, and everything below reads it from there.
//
//   widgetkit::adoptHostIdentity({"ClockWidgets", "Clock Widgets", "clock-widgets", "clockctl"});
//   widgetkit::hostIdentity().folderName;   // "clock-widgets"
#pragma once

#include <string>

namespace widgetkit {

struct HostIdentity {
  /// The host program as typed in usage texts.
  std::string programName;
  /// The name shown to people, e.g. on notifications.
  std::string displayName;
  /// The folder below the user's config and runtime folders; also the layer-shell namespace.
  std::string folderName;
  /// The control tool as typed.
  std::string toolName;
};

void adoptHostIdentity(HostIdentity identity);
/// The adopted identity; a neutral one until a program adopts its own.
const HostIdentity& hostIdentity();

}  // namespace widgetkit
