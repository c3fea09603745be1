/*
 * Runs actions for the `perform` and `tap` commands. Both commands hand the run a
 * ReportingReloadSink, then `report` prints either the error or each reload kind the action asked
 * for. An EndingSignals guard is created before anything can be written and checked again after
 * the run, so a signal does not end the process halfway through an action. `tap` lays out the
 * chosen entry, hit-tests the point, and then either runs the action under it or opens or prints
 * its link. With `--preview`, the action runs inside a PreviewScratch copy that is dropped before
 * any ending.
 */
#include "host/intent_commands.hpp"

#include <memory>

#include <fmt/format.h>

#include "host/ending_signals.hpp"
#include "host/entry.hpp"
#include "host/tap.hpp"
#include "host/link_opener.hpp"
#include "host/preview_scratch.hpp"
#include "platform/ui/render/hit_testing.hpp"
#include "platform/widgetcenter/runtime_folder.hpp"
#include "platform/widgetcenter/widget_center.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {
namespace {

/// Receives an action's reload requests: keeps them to report, and passes them on to
/// the running host.
class ReportingReloadSink final : public widgetkit::ReloadSink {
 public:
  // Records each request before delivering it, so the report lists it even if delivery to the
  // running host has no effect.
  void reload(const std::optional<std::string>& kind) override {
    recorded_.reload(kind);
    delivery_->reload(kind);
  }
  std::vector<std::string> requests() const { return recorded_.requests(); }

 private:
  widgetkit::RecordingReloadSink recorded_;
  std::shared_ptr<widgetkit::ReloadSink> delivery_ = widgetkit::makeDefaultReloadSink();
};

// On failure only the error goes out and no kinds are printed. On success, each recorded request
// becomes one terminal-safe line, in the order the action made them.
ExitStatus report(CommandContext& context, const HostOutcome& ran, const ReportingReloadSink& sink) {
  if (ran.failed()) return context.fail(ran.error());
  for (const auto& kind : sink.requests()) context.out << foundation::terminalSafe(kind) << '\n';
  return ExitStatus::ok;
}

}  // namespace

// `arguments[0]` is the action name and every later argument must be NAME=WERT. The first
// malformed assignment fails the command before any action runs.
ExitStatus performCommand(CommandContext& context, const HostOptions& options) {
  if (options.arguments.empty()) {
    return context.fail(fmt::format("Angaben fehlen (Aufruf: {} perform AKTION NAME=WERT …)", context.program()));
  }
  appintents::ParameterAssignments parameters;
  for (std::size_t i = 1; i < options.arguments.size(); ++i) {
    auto assignment = splitAssignment(options.arguments[i]);
    if (!assignment) {
      return context.fail(fmt::format("Ungültige Angabe: „{}“ (erwartet: NAME=WERT)", options.arguments[i]));
    }
    parameters.push_back(std::move(*assignment));
  }
  // Killed between its action file and its overlay entry, the action would stand unseen.
  const EndingSignals ending;
  auto sink = std::make_shared<ReportingReloadSink>();
  // The sink is shared with the run and is read again through `*sink`, so `report` sees every
  // request the action made.
  const ExitStatus status = report(context, runIntentWithSink(options.arguments[0], parameters, sink), *sink);
  ending.endIfReceived();
  return status;
}

ExitStatus tapCommand(CommandContext& context, const HostOptions& options) {
  // Exactly one argument, the widget kind, is allowed.
  const auto counted = context.expectArguments(options, 1, 1, "tap ART --x X --y Y [Optionen]");
  if (counted.failed()) return context.fail(counted.error());
  if (!options.x || !options.y) return context.fail("tap braucht --x und --y");
  auto shown = context.resolveShown(options);
  if (!shown) return context.fail(shown.error());
  const auto& s = shown.value();
  const widgetkit::Size size = widgetkit::displaySize(s.family);
  // The widget area is half-open. On a 170 × 170 widget, y 169 is accepted, but y 170 or 171 fails
  // here before anything is run or copied.
  if (*options.x < 0 || *options.y < 0 || *options.x >= size.width || *options.y >= size.height) {
    return context.fail(fmt::format("Die Stelle {}, {} liegt außerhalb des Widgets ({} × {} Punkte)", *options.x,
                                    *options.y, size.width, size.height));
  }
  // From here a signal waits: for the scratch copy to be removed, and for an action that
  // has begun to write its overlay entry too.
  const EndingSignals ending;
  // A tapped preview acts on its own copy, never on the data the preview only shows.
  std::unique_ptr<PreviewScratch> scratch;
  // Drops the scratch copy first so it is removed before the process ends. It does nothing when no
  // signal has arrived.
  const auto endIfAsked = [&] {
    if (!ending.received()) return;
    scratch.reset();
    ending.endIfReceived();
  };
  // The scratch is opened before the entry is chosen, so the preview's entry and the action both
  // read the copy.
  if (options.source == EntrySource::preview) {
    auto opened = PreviewScratch::open(context.services.previewSeed, widgetkit::centreFolderPath());
    if (!opened) return context.fail(opened.error());
    scratch = std::move(opened).value();
    endIfAsked();
  }
  auto entry =
      chooseEntry(*s.widget, s.configuration, s.family, options.source, options.entry, foundation::Date::now());
  if (!entry) return context.fail(entry.error());
  auto laidOut = layOutEntry(*s.widget, entry.value(), drawingOptions(options, s.family));
  if (!laidOut) return context.fail(laidOut.error());
  const auto hit = ui::hitTest(laidOut.value(), ui::Point{*options.x, *options.y});
  // A hit on an element with neither an action nor a link counts the same as a miss.
  if (!hit || (!hit->intent && !hit->url)) {
    return context.fail(fmt::format("An der Stelle {}, {} ist nichts zum Antippen", *options.x, *options.y));
  }
  endIfAsked();  // before anything is written
  // An action returns here, so the link branch below never runs for it.
  if (hit->intent) {
    auto sink = std::make_shared<ReportingReloadSink>();
    const ExitStatus status = report(context, runTappedIntent(*hit->intent, sink), *sink);
    endIfAsked();
    return status;
  }
  // With `--print`, the link is only written out. Without it, a failing opener fails the command
  // before anything is printed.
  if (!options.print) {
    if (const auto opened = openLink(*hit->url); opened.failed()) return context.fail(opened.error());
  }
  context.out << foundation::terminalSafe(*hit->url) << '\n';
  return ExitStatus::ok;
}

}  // namespace host
