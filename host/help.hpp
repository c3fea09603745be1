// The German help texts of the host's commands.
//
//   std::cout << host::hostHelp(identity);                     // every command in one line each
//   std::cout << *host::commandHelp("render", names, identity); // one command, its options and names
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgetcenter/host_identity.hpp"

namespace host {

/// The names a user has to type: they are listed under the commands that take them.
struct HelpNames {
  std::vector<std::string> kinds;
  std::vector<std::string> actions;
  std::vector<std::string> entities;
};

/// The texts name the program and its tool as `identity` does.
std::string hostHelp(const widgetkit::HostIdentity& identity);
/// Absent for an unknown command.
std::optional<std::string> commandHelp(std::string_view command, const HelpNames& names,
                                       const widgetkit::HostIdentity& identity);

}  // namespace host
