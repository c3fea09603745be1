/*
 * Checks that a link is openable and a valid URI, then asks GIO to launch it with the default
 * handler without waiting. The URL and error stream travel to the completion callback in a heap
 * Opening that the callback owns. Only a failed launch reaches tellUser, so success stays silent.
 */
#include "host/desktop/desktop_link.hpp"

#include <gio/gio.h>

#include <fmt/format.h>

#include "host/desktop/desktop_notice.hpp"
#include "platform/ui/c_handles.hpp"
#include "host/tap.hpp"

namespace host::desktop {
namespace {

struct Opening {
  std::string url;
  std::ostream* err;
};

void opened(GObject*, GAsyncResult* result, gpointer data) {
  // The Opening is taken into a unique_ptr first so it is freed on every path, including the early
  // return on success.
  std::unique_ptr<Opening> opening(static_cast<Opening*>(data));
  GError* raw = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &raw)) return;
  ui::GErrorPtr error(raw);
  try {
    tellUser(fmt::format("Der Link {} konnte nicht geöffnet werden: kein Programm dafür eingerichtet", opening->url),
             *opening->err);
  } catch (...) {  // a callback of the main loop: nothing may unwind into it
  }
}

}  // namespace

void openLinkFromDesktop(const std::string& url, std::ostream& err) {
  if (!isOpenableLink(url) || !g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    tellUser(fmt::format("Ungültiger Link: „{}“", url), err);
    return;
  }
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, opened, new Opening{url, &err});
}

}  // namespace host::desktop
