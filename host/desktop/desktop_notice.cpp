/*
 * Tells the desktop user something and runs helper programs in the background. tellUser tries a
 * synchronous Notify call on the session bus with a one-second timeout. It falls back to a
 * terminal-safe line on the given stream when there is no bus, no connection or no reply.
 * spawnWatched starts a child without reaping it and attaches a GLib child watch. The watch's
 * childEnded closes the pid, turns the wait status into a success flag for the callback and frees
 * the heap Watch that carried it.
 */
#include "host/desktop/desktop_notice.hpp"

#include <gio/gio.h>
#include <sys/wait.h>

#include "host/desktop/color_scheme_watch.hpp"
#include "platform/ui/c_handles.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host::desktop {
namespace {

bool notify(const std::string& message) {
  if (!hasSessionBus()) return false;
  const ui::GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return false;
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  const char* name = widgetkit::hostIdentity().displayName.c_str();
  const ui::GVariantPtr reply(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
      "Notify",
      g_variant_new("(susssasa{sv}i)", name, 0u, "dialog-warning", name,
                    message.c_str(), &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr));
  return reply != nullptr;
}

struct Watch {
  std::function<void(bool)> finished;
};

void childEnded(GPid pid, gint status, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  g_spawn_close_pid(pid);
  // Only a normal exit with status 0 counts; a child ended by a signal reports false.
  const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (watch->finished) watch->finished(succeeded);
  delete watch;
}

}  // namespace

void tellUser(const std::string& message, std::ostream& err) {
  if (!notify(message)) err << foundation::terminalSafe(message) << '\n' << std::flush;
}

void spawnWatched(const std::vector<std::string>& argv, std::function<void(bool succeeded)> finished) {
  std::vector<gchar*> words;
  // These pointers borrow argv's strings, which stay alive until g_spawn_async returns.
  for (const auto& word : argv) words.push_back(const_cast<gchar*>(word.c_str()));
  words.push_back(nullptr);
  GPid pid = 0;
  // G_SPAWN_DO_NOT_REAP_CHILD leaves the child for g_child_watch_add to collect, so childEnded
  // receives its exit status.
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  if (!g_spawn_async(nullptr, words.data(), nullptr, flags, nullptr, nullptr, &pid, nullptr)) {
    if (finished) finished(false);
    return;
  }
  g_child_watch_add(pid, childEnded, new Watch{std::move(finished)});
}

}  // namespace host::desktop
