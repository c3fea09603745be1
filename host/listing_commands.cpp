/*
 * Runs the commands that list the bundle's widgets and the entities the intent registry suggests
 * or resolves. Each command first checks its argument count through the context, then prints
 * through the shared printers. `resolve` additionally turns ids that did not resolve into a
 * runtime failure.
 */
#include "host/listing_commands.hpp"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "host/command_printers.hpp"
#include "platform/appintents/intent_registry.hpp"

namespace host {

// Takes no arguments.
ExitStatus widgetsCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 0, 0, "widgets [--json]");
  if (counted.failed()) return context.fail(counted.error());
  printWidgets(context.out, context.bundle, options.json);
  return ExitStatus::ok;
}

ExitStatus choicesCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 1, 1, "choices ENTITÄT");
  if (counted.failed()) return context.fail(counted.error());
  auto found = appintents::IntentRegistry::shared().suggestedEntities(options.arguments[0]);
  if (!found) return context.fail(found.error().message);
  printEntities(context.out, found.value());
  return ExitStatus::ok;
}

// Needs the entity name plus at least one id, with no upper limit.
ExitStatus resolveCommand(CommandContext& context, const HostOptions& options) {
  const auto counted = context.expectArguments(options, 2, SIZE_MAX, "resolve ENTITÄT KENNUNG …");
  if (counted.failed()) return context.fail(counted.error());
  const std::vector<std::string> ids(options.arguments.begin() + 1, options.arguments.end());
  auto found = appintents::IntentRegistry::shared().entities(options.arguments[0], ids);
  if (!found) return context.fail(found.error().message);
  printEntities(context.out, found.value());
  std::string missing;
  // Each requested id missing from the result is collected in request order. For example, for ids
  // a, b and c with only b found, the message reads "Nicht gefunden: a, c". The found entities are
  // printed before that failure.
  for (const auto& id : ids) {
    const bool resolved = std::any_of(found.value().begin(), found.value().end(),
                                      [&](const appintents::EntitySummary& e) { return e.id == id; });
    if (!resolved) missing += (missing.empty() ? "" : ", ") + id;
  }
  if (!missing.empty()) return context.failAtRunTime(fmt::format("Nicht gefunden: {}", missing));
  return ExitStatus::ok;
}

}  // namespace host
