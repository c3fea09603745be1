/*
 * Reads a command line's first word as a command, parses the remaining words against that
 * command's option list, and runs it with a CommandContext built over the given streams. help,
 * --help, -h and --version are handled before the table lookup. A command that returns ok is
 * checked once more with delivered, unless it keeps running. Anything thrown below runHostCommand
 * becomes a reported failure instead of ending the process.
 */
#include "host/commands.hpp"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "host/command_context.hpp"
#include "host/drawing_commands.hpp"
#include "host/failure.hpp"
#include "host/intent_commands.hpp"
#include "host/listing_commands.hpp"
#include "host/registry_commands.hpp"
#include "host/running_host_commands.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/date.hpp"
#include "platform/widgetcenter/host_identity.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {
namespace {

using O = HostOption;

struct Command {
  // The options handed to parseHostOptions as the ones this command takes.
  std::vector<HostOption> options;
  ExitStatus (*run)(CommandContext&, const HostOptions&);
  /// Runs until stopped and only logs; every other command's output is its result.
  bool keepsRunning = false;
};

const std::map<std::string, Command, std::less<>>& commands() {
  // Built once on first use; std::less<> allows lookups with any string-like key.
  static const std::map<std::string, Command, std::less<>> table = {
      {"widgets", {{O::json}, widgetsCommand}},
      {"render",
       {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry, O::scale, O::out},
        renderCommand}},
      {"timeline",
       {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry, O::scale, O::out,
         O::json},
        timelineCommand}},
      {"gallery", {{O::out, O::preview, O::now, O::scale}, galleryCommand}},
      {"perform", {{O::now}, performCommand}},
      {"tap",
       {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry, O::scale, O::x, O::y,
         O::print},
        tapCommand}},
      {"choices", {{}, choicesCommand}},
      {"resolve", {{}, resolveCommand}},
      {"add", {{O::family, O::set, O::now, O::scheme, O::mode}, addCommand}},
      {"edit", {{O::family, O::set, O::now, O::scheme, O::mode}, editCommand}},
      {"remove", {{}, removeCommand}},
      {"installed", {{O::json}, installedCommand}},
      {"host", {{O::out, O::now, O::scale}, hostCommand, true}},
      {"desktop", {{O::preview, O::now, O::scheme, O::mode}, desktopCommand, true}},
  };
  return table;
}

ExitStatus unknownCommand(CommandContext& context, std::string_view command) {
  return context.fail(
      fmt::format("Unbekannter Befehl: {} („{} --help“ zeigt die Befehle)", command, context.program()));
}

/// `help`, `--help` and `-h`, alone or with the command to explain.
ExitStatus help(CommandContext& context, const std::vector<std::string>& words) {
  // words[0] is the help word itself, so two words mean help for one command; a third word is
  // quoted as too many.
  if (words.size() > 2) {
    return context.fail(fmt::format("Zu viele Angaben: {} (Aufruf: {} help [BEFEHL])", words[2], context.program()));
  }
  if (words.size() == 1) {
    context.out << hostHelp(widgetkit::hostIdentity());
    return context.delivered();
  }
  const auto text = commandHelp(words[1], context.helpNames(), widgetkit::hostIdentity());
  // commandHelp gives nothing for a name it does not know, which is reported as an unknown
  // command.
  if (!text) return unknownCommand(context, words[1]);
  context.out << *text;
  return context.delivered();
}

ExitStatus version(CommandContext& context) {
  const auto version = foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
  // Prints ? when the key is missing or is not a string.
  context.out << context.program() << ' ' << (version && version->is_string() ? version->get<std::string>() : "?")
              << '\n';
  return context.delivered();
}

ExitStatus dispatch(CommandContext& context, const std::vector<std::string>& words) {
  if (words.empty()) {
    // With no words at all, the general help goes to err and the run counts as a wrong request,
    // without the delivered check.
    context.err << hostHelp(widgetkit::hostIdentity());
    return ExitStatus::badRequest;
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") return help(context, words);
  if (words[0] == "--version") return version(context);
  const std::string& name = words[0];
  const auto found = commands().find(name);
  if (found == commands().end()) return unknownCommand(context, name);
  const Command& command = found->second;
  auto options = parseHostOptions(name, {words.begin() + 1, words.end()}, command.options);
  if (!options) return context.fail(options.error().message);
  if (options.value().help) {
    // The name was found in the table, so commandHelp is expected to have text for it here.
    context.out << *commandHelp(name, context.helpNames(), widgetkit::hostIdentity());
    return context.delivered();
  }
  // Fixed before the command runs, so the whole command sees the --now moment.
  if (options.value().now) foundation::Date::setFixedNow(options.value().now);
  const ExitStatus status = command.run(context, options.value());
  // Commands marked keepsRunning only log, so their ok is returned without checking out; any
  // status other than ok is returned unchanged.
  return status == ExitStatus::ok && !command.keepsRunning ? context.delivered() : status;
}

}  // namespace

int runHostCommand(const widgetkit::WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err, const HostServices& services) {
  try {
    CommandContext context{bundle, out, err, services};
    // The context refers to the caller's streams and services and lives only for this call.
    return exitCode(dispatch(context, words));
  } catch (...) {
    // Nothing below this boundary may end the process unreported. It is a failure, not a
    // wrong request: the unit restarts the desktop host on it.
    err << foundation::terminalSafe(
               failureInFlight(fmt::format("Der Befehl {} ist abgebrochen", words.empty() ? "" : words[0])).message)
        << '\n';
    // The message names words[0] when there is one, and an empty name otherwise.
    return exitCode(ExitStatus::failure);
  }
}

}  // namespace host
