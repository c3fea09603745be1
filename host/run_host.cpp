/*
 * Collects the command-line words without the program name, runs them through `runHostCommand` on
 * the standard streams, and returns its status after flushing standard output.
 */
#include "host/run_host.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "host/commands.hpp"

namespace host {

int runHost(const widgetkit::WidgetBundle& bundle, int argc, char** argv, const HostServices& services) {
  std::vector<std::string> words;
  // Starts at 1 so that argv[0], the program's own name, is never taken for a command.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  const int status = runHostCommand(bundle, words, std::cout, std::cerr, services);
  // Flushes so any buffered output has been written before the status goes back to `main`.
  std::cout.flush();
  return status;
}

}  // namespace host
