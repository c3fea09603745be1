// The German help texts of the host's commands.
//
//   std::cout << widgetkit::hostHelp();            // every command in one line each
//   std::cout << *widgetkit::commandHelp("render"); // one command with its options
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace widgetkit {

/// `program` is the name the host was started as.
std::string hostHelp(std::string_view program = "VelloquinWidgets");
/// Absent for an unknown command.
std::optional<std::string> commandHelp(std::string_view command, std::string_view program = "VelloquinWidgets");

}  // namespace widgetkit
