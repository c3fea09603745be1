/*
 * Runs the two long-lived commands. `host` opens the reload listener, then draws every placed
 * widget into a picture folder until a signal shuts the listener down. `desktop` opens the
 * listener and, for `--preview`, a scratch copy, then hands a `DesktopRequest` to the runner from
 * the services. An ending signal is watched from before the listener opens, and a second host is
 * refused with `anotherHostRuns`.
 */
#include "host/running_host_commands.hpp"

#include <fmt/format.h>

#include "host/ending_signals.hpp"
#include "host/live_host.hpp"
#include "host/rendering_mode.hpp"
#include "platform/foundation/iso8601.hpp"
#include "host/picture_folder.hpp"
#include "host/preview_scratch.hpp"
#include "host/stop_signals.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/terminal_text.hpp"
#include "host/registry_edits.hpp"
#include "platform/widgetcenter/reload_channel.hpp"
#include "platform/widgetcenter/runtime_folder.hpp"
#include "platform/foundation/file_error.hpp"

namespace host {
namespace {

// Only a listener already held by another host maps to `anotherHostRuns`; every other refusal is a
// run-time failure.
ExitStatus refuse(CommandContext& context, const widgetkit::WidgetCenterError& refusal) {
  if (refusal.kind == widgetkit::WidgetCenterError::Kind::anotherHostListens) {
    return context.anotherHostRuns(refusal.localizedDescription);
  }
  return context.failAtRunTime(refusal.localizedDescription);
}

}  // namespace

ExitStatus hostCommand(CommandContext& context, const HostOptions& options) {
  // Neither command takes positional arguments; the usage text comes with the error.
  const auto counted = context.expectArguments(options, 0, 0, "host [--out ORDNER] [--now ZEIT] [--scale S]");
  if (counted.failed()) return context.fail(counted.error());
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  // The listener is opened before the output folder is created, so a second host is refused before
  // it creates a folder or draws a picture.
  auto opened = widgetkit::ReloadListener::open();
  if (!opened) return refuse(context, opened.error());
  // Without --out, pictures go to a "widgets" folder inside the centre folder.
  const auto folder = options.out.value_or(widgetkit::centreFolderPath() / "widgets");
  if (const auto created = foundation::createDirectories(folder); created.failed()) {
    return context.failAtRunTime(fmt::format("Der Ordner {} kann nicht angelegt werden: {}", folder.string(),
                                             created.error().description()));
  }
  PictureFolder pictures(folder, options.scale, context.out, context.err);
  LiveHost live(context.bundle, {path.value()}, pictures, context.out, context.err);
  // Returns once a signal has shut the listener down and `live.run` has ended, and that counts as
  // a normal end.
  runUntilSignalled(*opened.value(), [&] { live.run(*opened.value()); });
  return ExitStatus::ok;
}

namespace {

/// How the desktop host draws, for the windows it opens to draw the same way.
std::vector<std::string> lookPassedOn(const HostOptions& options) {
  std::vector<std::string> passed;
  // The time is passed on in GMT, so a time given with an offset is converted before the windows
  // see it.
  if (options.now) passed.insert(passed.end(), {"--now", foundation::formatISO8601(*options.now, foundation::TimeZone::gmt())});
  // `--scheme` is passed on only when one was chosen; `--mode` always is, full colour by default.
  if (options.schemeChosen) {
    passed.insert(passed.end(), {"--scheme", options.scheme == ui::ColorScheme::dark ? "dark" : "light"});
  }
  passed.insert(passed.end(), {"--mode", std::string(renderingModeName(options.mode))});
  return passed;
}

}  // namespace

ExitStatus desktopCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 0, 0, "desktop [--preview] [--scheme S] [--mode M]");
  if (counted.failed()) return context.fail(counted.error());
  const auto& runner = context.services.desktopRunner;
  // Checked before the registry or the listener, so a program built without the desktop refuses
  // without touching either.
  if (!runner) return context.fail("Dieses Programm wurde ohne Schreibtisch-Host gebaut; „host“ schreibt Bilder");
  auto path = installedWidgetsRegistry();
  if (!path) return context.fail(path.error());
  // The socket and the scratch copy are removed on every way out, also when a signal comes
  // before the host's own handling of it has begun.
  const EndingSignals ending;
  // Used when an ending signal came during setup: it reports the end and exits with status 0
  // instead of starting the desktop.
  const auto endedEarly = [&] {
    context.out << "Host beendet\n" << std::flush;
    return ExitStatus::ok;
  };
  auto opened = widgetkit::ReloadListener::open();
  if (!opened) return refuse(context, opened.error());
  // Stays null unless --preview was given; the abrupt-end callback below checks for that.
  std::unique_ptr<PreviewScratch> scratch;
  if (options.source == EntrySource::preview) {
    auto demo = PreviewScratch::open(context.services.previewSeed, widgetkit::centreFolderPath());
    if (!demo) return context.fail(demo.error());
    scratch = std::move(demo).value();
    // The notice goes through `terminalSafe` before it is written to the terminal.
    context.err << foundation::terminalSafe(scratch->notice()) << std::endl;
  }
  // A signal that arrived while the listener or scratch copy was being opened ends here, before
  // the runner starts.
  if (ending.received()) return endedEarly();
  // The listener pointer stays owned by `opened`, which outlives the runner's call. The scheme is
  // passed only when chosen, and the two callbacks are filled in below.
  DesktopRequest request{path.value(), options.source == EntrySource::preview,
                         options.schemeChosen ? std::optional(options.scheme) : std::nullopt, options.mode,
                         lookPassedOn(options), opened.value().get(), {}, {}};
  // Lets the runner ask whether SIGINT or SIGTERM has come.
  request.endAsked = [&ending] { return ending.received(); };
  // Should the host have to end the process at once, the scratch copy goes first. Its
  // worker may still be inside an action then, so the store keeps resolving to the
  // scratch until the process is gone.
  request.beforeAbruptEnd = [&scratch] {
    // Does nothing outside preview mode, where no scratch copy exists.
    if (scratch) scratch->removeFolderKeepingRedirect();
  };
  // The runner's int becomes the command's exit status unchanged.
  return ExitStatus{runner(context.bundle, request, context.out, context.err)};
}

}  // namespace host
