/*
 * Turns a command's failures into a message on err and an exit status, checks argument counts, and
 * resolves the widget, family and configuration a drawing command names. fail, failAtRunTime and
 * anotherHostRuns differ only in the status they return. delivered is what a command returns last,
 * so a lost write still fails the run. resolveShown expects expectArguments to have ensured at
 * least one argument.
 */
#include "host/command_context.hpp"

#include <cerrno>

#include <fmt/format.h>

#include "host/configuration.hpp"
#include "host/registry_edits.hpp"
#include "platform/appintents/intent_registry.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {

// Every message below may quote arguments, paths or reader messages: none reaches the
// terminal raw.
ExitStatus CommandContext::fail(std::string_view message) {
  err << foundation::terminalSafe(message) << '\n';
  return ExitStatus::badRequest;
}

ExitStatus CommandContext::fail(const HostError& error) {
  err << foundation::terminalSafe(error.message) << '\n';
  // Only the failure kind maps to ExitStatus::failure; every other kind counts as a wrong request.
  return error.kind == HostError::Kind::failure ? ExitStatus::failure : ExitStatus::badRequest;
}

ExitStatus CommandContext::failAtRunTime(std::string_view message) {
  err << foundation::terminalSafe(message) << '\n';
  return ExitStatus::failure;
}

ExitStatus CommandContext::anotherHostRuns(std::string_view message) {
  err << foundation::terminalSafe(message) << '\n';
  return ExitStatus::anotherHostRuns;
}

ExitStatus CommandContext::delivered() {
  // Cleared first, so a value left by an earlier call is not taken for the flush's own error.
  errno = 0;
  out.flush();
  if (out) return ExitStatus::ok;
  // The stream keeps no error of its own; errno names it when the flush was what failed.
  const int error = errno;
  // The stream failed without setting errno, so no system reason can be added to the message.
  if (error == 0) return failAtRunTime("Die Ausgabe kann nicht geschrieben werden");
  return failAtRunTime(fmt::format("Die Ausgabe kann nicht geschrieben werden: {}", foundation::systemErrorText(error)));
}

HostOutcome CommandContext::expectArguments(const HostOptions& options, std::size_t least, std::size_t most,
                                            std::string_view usage) const {
  const auto count = options.arguments.size();
  // With least 1 and most 1, one argument passes; with two, the message quotes the second,
  // arguments[most], as the first one too many.
  if (count >= least && count <= most) return {};
  if (count > most) {
    return HostOutcome::failure(
        HostError{fmt::format("Zu viele Angaben: {} (Aufruf: {} {})", options.arguments[most], program(), usage)});
  }
  return HostOutcome::failure(HostError{fmt::format("Angaben fehlen (Aufruf: {} {})", program(), usage)});
}

HostResult<ShownWidget> CommandContext::resolveShown(const HostOptions& options) const {
  // at(0) throws std::out_of_range when there is no argument. Each step returns the first error it
  // meets, so a bad kind is reported before a bad family or setting.
  auto widget = findWidgetKind(bundle, options.arguments.at(0));
  if (!widget) return widget.error();
  auto family = checkedFamily(*widget.value(), options.family);
  if (!family) return family.error();
  auto configuration = makeConfiguration(*widget.value(), options.settings, appintents::IntentRegistry::shared());
  if (!configuration) return configuration.error();
  return ShownWidget{widget.value(), family.value(), std::move(configuration).value()};
}

HelpNames CommandContext::helpNames() const {
  HelpNames names;
  for (const auto& widget : bundle.widgets()) names.kinds.push_back(widget.kind());
  for (const auto& intent : appintents::IntentRegistry::shared().intents()) {
    // Configuration intents are left out of the actions.
    if (!intent.isConfiguration) names.actions.push_back(intent.typeName);
  }
  for (const auto& entity : appintents::IntentRegistry::shared().entityTypes()) {
    names.entities.push_back(entity.typeName);
  }
  return names;
}

const std::string& CommandContext::program() { return widgetkit::hostIdentity().programName; }

DrawingOptions drawingOptions(const HostOptions& options, widgetkit::WidgetFamily family) {
  return DrawingOptions{family, options.scheme, options.mode, options.scale};
}

}  // namespace host
