// The options of the host's commands, read from the command line.
//
// Every command names the options it takes; anything else is refused with a German
// message. Values follow their option as the next word or after "=":
//
//   auto parsed = host::parseHostOptions("render", {"BoardTasks", "--family", "medium",
//                                             "--set", "filter=woche", "--out=a.png"},
//                                             {HostOption::family, HostOption::set, HostOption::out});
//   if (!parsed) std::cerr << parsed.error().message;   // e.g. "Unbekannte Option für render: --farbe"
//   parsed.value().family;                              // WidgetFamily::systemMedium
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "host/error.hpp"
#include "host/rendering_mode.hpp"
#include "platform/widgetcenter/widget_family.hpp"

namespace host {

/// Which entry of the widget is shown.
enum class EntrySource {
  /// The timeline entry current at `now` (or the one `--entry` picks).
  timeline,
  /// The provider's quick look, as the widget gallery asks for it.
  preview,
  /// The provider's placeholder.
  placeholder,
};

enum class HostOption {
  json, family, scheme, mode, set, now, preview, placeholder, entry, scale, out, x, y, print,
};

struct HostOptions {
  std::vector<std::string> arguments;
  bool help = false;
  bool json = false;
  std::optional<widgetkit::WidgetFamily> family;
  ui::ColorScheme scheme = ui::ColorScheme::light;
  /// False unless --scheme named light or dark ("auto" follows the desktop).
  bool schemeChosen = false;
  WidgetRenderingMode mode = WidgetRenderingMode::fullColor;
  /// Configuration parameters in the order given.
  std::vector<std::pair<std::string, std::string>> settings;
  std::optional<foundation::Date> now;
  EntrySource source = EntrySource::timeline;
  std::optional<std::size_t> entry;
  double scale = 2;
  std::optional<std::filesystem::path> out;
  std::optional<double> x;
  std::optional<double> y;
  bool print = false;
};

/// Reads `words` (the words after the command's name). Only the `allowed` options are
/// accepted; "--help" and "-h" always are.
HostResult<HostOptions> parseHostOptions(std::string_view command, const std::vector<std::string>& words,
                                         const std::vector<HostOption>& allowed);

/// "NAME=VALUE" split at the first "="; absent without one or with an empty name.
std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text);

}  // namespace host
