// What both programs of the extension do once they know their on-screen parts: adopt
// the identity, make the intents known by name and answer the command line.
//
//   return velloquin::runVelloquinHost(argc, argv, {host::desktop::runDesktopHost, …});
#pragma once

#include "host/services.hpp"

namespace velloquin {

/// The exit status. The preview seed is filled in here.
int runVelloquinHost(int argc, char** argv, host::HostServices services);

}  // namespace velloquin
