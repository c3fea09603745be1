// Entry of the widget extension. The host's windows live in the window program
// (window_program.hpp): `desktop`, and `add`/`edit` where they open a window, continue
// there, so every other command starts without loading the toolkit.
#include "app/run_velloquin_host.hpp"
#include "app/window_program.hpp"

int main(int argc, char** argv) {
  if (velloquin::opensDesktop(argc, argv)) return velloquin::continueInWindowProgram(argv);
  const auto inWindowProgram = [argv](auto&&...) { return velloquin::continueInWindowProgram(argv); };
  return velloquin::runVelloquinHost(argc, argv, {{}, inWindowProgram, inWindowProgram, {}});
}
