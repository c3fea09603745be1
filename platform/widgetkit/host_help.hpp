// The German help texts of the host's commands.
//
//   std::cout << widgetkit::hostHelp();                   // every command in one line each
//   std::cout << *widgetkit::commandHelp("render", names); // one command, its options and names
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace widgetkit {

/// The names a user has to type: they are listed under the commands that take them.
struct HelpNames {
  std::vector<std::string> kinds;
  std::vector<std::string> actions;
  std::vector<std::string> entities;
};

/// `program` is the name the host was started as.
std::string hostHelp(std::string_view program = "VelloquinWidgets");
/// Absent for an unknown command.
std::optional<std::string> commandHelp(std::string_view command, const HelpNames& names = {},
                                       std::string_view program = "VelloquinWidgets");

}  // namespace widgetkit
