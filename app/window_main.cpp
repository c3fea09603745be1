// Entry of the window program: the extension with the host's on-screen parts, to which
// `VelloquinWidgets` hands the command lines that show windows (window_program.hpp).
#include "app/run_velloquin_host.hpp"
#include "host/desktop/desktop_host.hpp"
#include "host/editor/add_widgets_window.hpp"
#include "host/editor/edit_widget_window.hpp"

int main(int argc, char** argv) {
  return velloquin::runVelloquinHost(
      argc, argv,
      {host::desktop::runDesktopHost, host::editor::runAddWidgetsWindow, host::editor::runEditWidgetWindow, {}});
}
