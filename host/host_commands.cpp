/*
 * Runs one command of the widget host from its command-line words and turns the outcome into an
 * exit status. run answers help and version itself. For every other command it looks the first
 * word up in a static table, parses the remaining words against the options that command allows,
 * fixes the clock when --now is given, and calls the command's handler. Messages go to err one
 * line each, and the kind of error picks the status: kHostFailure for a wrong call,
 * kHostRunFailure for a failure at run time, and kHostAlreadyRunning when another host already
 * listens. The long-running host command shares its reload listener with a SIGINT/SIGTERM handler
 * through one process-wide pointer. runHostCommand wraps everything so that any exception ends as
 * a reported failure.
 */
#include "host/host_commands.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/appintents/intent_registry.hpp"
#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/bundle.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/utf8_text.hpp"
#include "platform/foundation/uuid.hpp"
#include "platform/ui/render/hit_testing.hpp"
#include "host/desktop_runner.hpp"
#include "host/gallery.hpp"
#include "host/host_configuration.hpp"
#include "host/host_drawing.hpp"
#include "host/host_entry.hpp"
#include "host/host_failure.hpp"
#include "host/host_help.hpp"
#include "host/host_options.hpp"
#include "platform/widgetkit/host_identity.hpp"
#include "platform/widgetkit/installed_widgets.hpp"
#include "host/host_tap.hpp"
#include "host/live_host.hpp"
#include "host/picture_folder.hpp"
#include "host/preview_scratch.hpp"
#include "platform/widgetkit/reload_channel.hpp"
#include "platform/widgetkit/runtime_folder.hpp"
#include "platform/widgetkit/system_error_text.hpp"
#include "host/terminal_text.hpp"
#include "platform/widgetkit/widget_center.hpp"
#include "host/widget_placement.hpp"

// The process environment, passed to posix_spawnp so that xdg-open starts with the same variables
// as this program.
extern char** environ;

namespace widgetkit {
namespace {

using appintents::IntentRegistry;
using foundation::Date;
using nlohmann::json;

using O = HostOption;

// Every date in the output is written in the current local time zone.
std::string formatDate(Date date) { return foundation::formatISO8601(date, foundation::TimeZone::current()); }

// Gives the names used in the "kind" field of the JSON parameter list; a value outside the
// enumerators falls back to "text".
std::string_view parameterKindName(appintents::ParameterKind kind) {
  switch (kind) {
    case appintents::ParameterKind::text: return "text";
    case appintents::ParameterKind::boolean: return "boolean";
    case appintents::ParameterKind::integer: return "integer";
    case appintents::ParameterKind::enumeration: return "enumeration";
    case appintents::ParameterKind::entity: return "entity";
  }
  return "text";
}

/// Receives an intent's reload requests: keeps them to report, and passes them on to
/// the running host.
class ReportingReloadSink final : public ReloadSink {
 public:
  // Records the request first and then delivers it, so a request is reported even when delivery
  // does nothing with it.
  void reload(const std::optional<std::string>& kind) override {
    recorded_.reload(kind);
    delivery_->reload(kind);
  }
  // Only the recorded copy can be read back; the delivery sink keeps nothing that is reported.
  std::vector<std::string> requests() const { return recorded_.requests(); }

 private:
  RecordingReloadSink recorded_;
  // Each reporting sink creates its own default delivery sink when it is constructed.
  std::shared_ptr<ReloadSink> delivery_ = makeDefaultReloadSink();
};

// Holds only references: the bundle, both streams and the services must outlive it. runHostCommand
// builds one for each call.
class Commands {
 public:
  Commands(const WidgetBundle& bundle, std::ostream& out, std::ostream& err, const HostServices& services)
      : bundle_(bundle), out_(out), err_(err), services_(services) {}

  int run(const std::vector<std::string>& words) {
    // With no words there is no command to run, so the overall help goes to err and the call
    // counts as a failure.
    if (words.empty()) {
      err_ << hostHelp(hostIdentity());
      return kHostFailure;
    }
    // Help is handled before the table lookup. "help render" prints render's help, "help" prints
    // all commands, and "help render x" fails naming "x", which is words[2].
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
      if (words.size() > 2) {
        return fail(fmt::format("Zu viele Angaben: {} (Aufruf: {} help [BEFEHL])", words[2], program()));
      }
      if (words.size() == 2) {
        const auto text = commandHelp(words[1], helpNames(), hostIdentity());
        if (!text) {
          return fail(fmt::format("Unbekannter Befehl: {} („{} --help“ zeigt die Befehle)", words[1], program()));
        }
        out_ << *text;
      } else {
        out_ << hostHelp(hostIdentity());
      }
      return delivered();
    }
    // The version comes from the main bundle's info dictionary; a missing or non-string value
    // prints "?".
    if (words[0] == "--version") {
      const auto version = foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
      out_ << program() << ' ' << (version && version->is_string() ? version->get<std::string>() : "?") << '\n';
      return delivered();
    }
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    using Handler = int (Commands::*)(const HostOptions&);
    // keepsRunning is true only for host and desktop in the table below.
    struct Entry {
      std::vector<HostOption> options;
      Handler handler;
      /// Runs until stopped and only logs; every other command's output is its result.
      bool keepsRunning = false;
    };
    // Built once on first use. Each option list is handed to parseHostOptions as the options that
    // command takes.
    static const std::map<std::string, Entry, std::less<>> commands = {
        {"widgets", {{O::json}, &Commands::widgets}},
        {"render", {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry, O::scale,
                     O::out},
                    &Commands::render}},
        {"timeline", {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry,
                       O::scale, O::out, O::json},
                      &Commands::timeline}},
        {"gallery", {{O::out, O::preview, O::now, O::scale}, &Commands::gallery}},
        {"perform", {{O::now}, &Commands::perform}},
        {"tap", {{O::family, O::scheme, O::mode, O::set, O::now, O::preview, O::placeholder, O::entry, O::scale,
                  O::x, O::y, O::print},
                 &Commands::tap}},
        {"choices", {{}, &Commands::choices}},
        {"resolve", {{}, &Commands::resolve}},
        {"add", {{O::family, O::set}, &Commands::add}},
        {"edit", {{O::family, O::set}, &Commands::edit}},
        {"remove", {{}, &Commands::remove}},
        {"installed", {{O::json}, &Commands::installed}},
        {"host", {{O::out, O::now, O::scale}, &Commands::host, true}},
        {"desktop", {{O::preview, O::now, O::scheme, O::mode}, &Commands::desktop, true}},
    };
    const auto found = commands.find(command);
    if (found == commands.end()) {
      return fail(fmt::format("Unbekannter Befehl: {} („{} --help“ zeigt die Befehle)", command, program()));
    }
    // rest excludes the command word, so positional arguments start at index 0 in
    // options.arguments.
    auto options = parseHostOptions(command, rest, found->second.options);
    if (!options) return fail(options.error().message);
    // --help on a known command prints that command's help and does not run the handler.
    if (options.value().help) {
      out_ << *commandHelp(command, helpNames(), hostIdentity());
      return delivered();
    }
    // The fixed time is set before the handler runs, so every Date::now() in the handler sees it.
    if (options.value().now) Date::setFixedNow(options.value().now);
    const int status = (this->*found->second.handler)(options.value());
    // A zero status only stands if the output can be flushed. host and desktop return their own
    // status unchanged, because their output is logging and not a result.
    return status == 0 && !found->second.keepsRunning ? delivered() : status;
  }

 private:
  // A plain message is a wrong call and always yields kHostFailure.
  int fail(const std::string& message) {
    err_ << message << '\n';
    return kHostFailure;
  }
  int fail(const HostError& error) {
    err_ << error.message << '\n';
    // Errors of kind failure yield kHostRunFailure; every other kind yields kHostFailure.
    return error.kind == HostError::Kind::failure ? kHostRunFailure : kHostFailure;
  }
  int failAtRunTime(const std::string& message) { return fail(HostError::failure(message)); }

  /// 0 once everything written to `out` has arrived; a result that was lost (a full disk,
  /// a closed pipe) is a failure like any other.
  int delivered() {
    // errno is cleared first so that a value left by an earlier call is not blamed for a failed
    // flush. If the stream fails without setting errno, the message gives no reason.
    errno = 0;
    out_.flush();
    if (out_) return 0;
    const int error = errno;
    return failAtRunTime(error ? fmt::format("Die Ausgabe kann nicht geschrieben werden: {}", systemErrorText(error))
                               : std::string("Die Ausgabe kann nicht geschrieben werden"));
  }
  // Kept apart from fail so that the caller can tell from kHostAlreadyRunning that a second host
  // was refused.
  int anotherHostRuns(const std::string& message) {
    err_ << message << '\n';
    return kHostAlreadyRunning;
  }

  // Kinds are all widgets of the bundle. Actions are only intents that are not configuration
  // intents. Entities are all entity types of the shared registry.
  HelpNames helpNames() const {
    HelpNames names;
    for (const auto& widget : bundle_.widgets()) names.kinds.push_back(widget.kind());
    for (const auto& intent : IntentRegistry::shared().intents()) {
      if (!intent.isConfiguration) names.actions.push_back(intent.typeName);
    }
    for (const auto& entity : IntentRegistry::shared().entityTypes()) names.entities.push_back(entity.typeName);
    return names;
  }

  // Returns nothing when the count lies in [least, most], and SIZE_MAX as most removes the upper
  // bound. Example: least 1, most 1, arguments "a b" gives a count of 2, and the error names
  // arguments[1], "b", the first word too many. With no arguments the error says that arguments
  // are missing.
  std::optional<HostError> expectArguments(const HostOptions& options, std::size_t least, std::size_t most,
                                           std::string_view usage) {
    const auto count = options.arguments.size();
    if (count >= least && count <= most) return std::nullopt;
    if (count > most) {
      return HostError{fmt::format("Zu viele Angaben: {} (Aufruf: {} {})", options.arguments[most], program(), usage)};
    }
    return HostError{fmt::format("Angaben fehlen (Aufruf: {} {})", program(), usage)};
  }

  /// The widget, family, configuration and entry a drawing command asks for.
  struct Shown {
    const Widget* widget = nullptr;
    WidgetFamily family = WidgetFamily::systemSmall;
    WidgetConfiguration configuration;
  };

  // Needs at least one argument, because at(0) throws otherwise, so callers check with
  // expectArguments first. The steps stop at the first error: the kind lookup, then the family
  // checked against that widget, then the configuration built from the --set settings.
  HostResult<Shown> resolveShown(const HostOptions& options) {
    auto widget = findWidgetKind(bundle_, options.arguments.at(0));
    if (!widget) return widget.error();
    auto family = checkedFamily(*widget.value(), options.family);
    if (!family) return family.error();
    auto configuration = makeConfiguration(*widget.value(), options.settings, IntentRegistry::shared());
    if (!configuration) return configuration.error();
    return Shown{widget.value(), family.value(), std::move(configuration).value()};
  }

  DrawingOptions drawingOptions(const HostOptions& options, WidgetFamily family) {
    return DrawingOptions{family, options.scheme, options.mode, options.scale};
  }

  // ---- widgets

  int widgets(const HostOptions& options) {
    // Takes no positional arguments; --json switches to the same data as a JSON array.
    if (auto error = expectArguments(options, 0, 0, "widgets [--json]")) return fail(*error);
    if (options.json) {
      json list = json::array();
      for (const auto& widget : bundle_.widgets()) list.push_back(describeWidget(widget));
      out_ << list.dump(2) << '\n';
      return 0;
    }
    for (const auto& widget : bundle_.widgets()) {
      const auto& d = widget.declaration();
      out_ << fmt::format("{} „{}“\n  {}\n  Größen: ", d.kind, d.displayName, d.description);
      // Families are separated by ", " with nothing before the first.
      for (std::size_t i = 0; i < d.supportedFamilies.size(); ++i) {
        out_ << (i ? ", " : "") << shortFamilyName(d.supportedFamilies[i]);
      }
      out_ << '\n';
      if (!d.configurationIntent) {
        out_ << "  Einstellungen: keine\n";
        continue;
      }
      out_ << fmt::format("  Einstellungen ({}):\n", *d.configurationIntent);
      auto declaration = IntentRegistry::shared().declaration(*d.configurationIntent);
      // A configuration intent that cannot be looked up is shown in parentheses, and the listing
      // goes on with the next widget instead of failing.
      if (!declaration) {
        out_ << fmt::format("    ({})\n", declaration.error().message);
        continue;
      }
      for (const auto& p : declaration.value().parameters) {
        std::string values;
        // Parameters with choices list their raw values; the others show their value type name.
        if (!p.choices.empty()) {
          for (const auto& c : p.choices) values += (values.empty() ? "" : ", ") + c.rawValue;
        } else {
          values = p.valueTypeName;
        }
        std::string extras;
        // Example: default "5" on an optional parameter gives ", Standard 5, kann leer bleiben"
        // after the values.
        if (p.defaultValue) extras += fmt::format(", Standard {}", *p.defaultValue);
        if (p.isOptional) extras += ", kann leer bleiben";
        out_ << fmt::format("    {} – {}: {}{}\n", p.name, p.title.key, values, extras);
      }
    }
    return 0;
  }

  // Unlike the text listing, a failed declaration lookup is silent here: parameters stays an empty
  // array. configurationIntent and each default are null when absent.
  json describeWidget(const Widget& widget) {
    const auto& d = widget.declaration();
    json families = json::array();
    for (auto f : d.supportedFamilies) families.push_back(familyName(f));
    json parameters = json::array();
    if (d.configurationIntent) {
      if (auto declaration = IntentRegistry::shared().declaration(*d.configurationIntent)) {
        for (const auto& p : declaration.value().parameters) {
          json choices = json::array();
          for (const auto& c : p.choices) choices.push_back({{"value", c.rawValue}, {"title", c.title.key}});
          parameters.push_back({{"name", p.name},
                                {"title", p.title.key},
                                {"kind", parameterKindName(p.kind)},
                                {"type", p.valueTypeName},
                                {"optional", p.isOptional},
                                {"default", p.defaultValue ? json(*p.defaultValue) : json(nullptr)},
                                {"choices", choices}});
        }
      }
    }
    return {{"kind", d.kind},
            {"displayName", d.displayName},
            {"description", d.description},
            {"families", families},
            {"configurationIntent", d.configurationIntent ? json(*d.configurationIntent) : json(nullptr)},
            {"parameters", parameters},
            {"contentMarginsDisabled", d.contentMarginsDisabled}};
  }

  // ---- render and timeline

  int render(const HostOptions& options) {
    // Exactly one kind and an --out file with a drawing extension are required. The folder must
    // already exist. All of these are checked before the widget is resolved, so a bad path fails
    // before any widget code runs.
    if (auto error = expectArguments(options, 1, 1, "render ART --out DATEI [Optionen]")) return fail(*error);
    if (!options.out) return fail("render braucht --out DATEI");
    if (!isDrawingFile(*options.out)) {
      return fail(fmt::format("Unbekanntes Dateiformat: {} (.png, .svg, .pdf oder .json)", options.out->string()));
    }
    if (auto error = expectFolderOf(*options.out)) return fail(*error);
    auto shown = resolveShown(options);
    if (!shown) return fail(shown.error());
    const auto& s = shown.value();
    // The entry comes from the chosen source at the current time, which is the fixed time when
    // --now was given.
    auto entry = chooseEntry(*s.widget, s.configuration, s.family, options.source, options.entry, Date::now());
    if (!entry) return fail(entry.error());
    if (auto error = drawEntry(*s.widget, entry.value(), drawingOptions(options, s.family), *options.out)) {
      return fail(*error);
    }
    return 0;
  }

  /// Files are only written into folders that are there: a typo must not leave new folders behind.
  static std::optional<HostError> expectFolderOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent, which means the working directory and is accepted. An
    // is_directory error counts as "no folder", and the resulting failure kind yields
    // kHostRunFailure.
    const auto folder = file.parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return std::nullopt;
    return HostError::failure(fmt::format("Den Ordner {} gibt es nicht; {} wird nicht geschrieben", folder.string(),
                                 file.filename().string()));
  }

  int timeline(const HostOptions& options) {
    if (auto error = expectArguments(options, 1, 1, "timeline ART [Optionen]")) return fail(*error);
    // Only the default timeline source is allowed, and --entry must be absent, because every entry
    // is listed.
    if (options.source != EntrySource::timeline || options.entry) {
      return fail("timeline zeigt die ganze Zeitleiste; --preview, --placeholder und --entry gelten hier nicht");
    }
    auto shown = resolveShown(options);
    if (!shown) return fail(shown.error());
    const auto& s = shown.value();
    auto timeline = fetchTimeline(*s.widget, s.configuration, s.family);
    if (!timeline) return fail(timeline.error());
    const auto& t = timeline.value();
    const Date now = Date::now();
    // The current entry is matched by address against t.entries(); if no entry is current, nothing
    // is marked.
    const auto* current = t.entry(now);

    std::vector<std::string> files;
    // Here --out names a folder, and unlike render it is created together with any missing
    // parents.
    if (options.out) {
      if (auto error = foundation::createDirectories(*options.out)) {
        return failAtRunTime(fmt::format("Der Ordner {} kann nicht angelegt werden: {}", options.out->string(),
                                         systemErrorText(error->code)));
      }
      for (std::size_t i = 0; i < t.entries().size(); ++i) {
        // Example: kind "clock" with index 2 gives "clock-<short family>-2.png" inside the folder.
        const auto file = *options.out / fmt::format("{}-{}-{}.png", s.widget->kind(), shortFamilyName(s.family), i);
        if (auto error = drawEntry(*s.widget, t.entries()[i], drawingOptions(options, s.family), file)) {
          return fail(*error);
        }
        // A failed drawing returns before the listing, so files is either empty or holds one name
        // per entry; the index i below relies on this.
        files.push_back(foundation::validUTF8(file.string()));  // a folder name may be any bytes
      }
    }

    const auto policy = t.policy();
    const auto reload = t.reloadDate();
    if (options.json) {
      json entries = json::array();
      for (std::size_t i = 0; i < t.entries().size(); ++i) {
        json e = {{"index", i}, {"date", formatDate(t.entries()[i].date())}, {"current", &t.entries()[i] == current}};
        if (!files.empty()) e["file"] = files[i];
        entries.push_back(std::move(e));
      }
      // The reload policy is written under the same three names as its kinds.
      const char* kind = policy.kind() == TimelineReloadPolicy::Kind::atEnd   ? "atEnd"
                         : policy.kind() == TimelineReloadPolicy::Kind::after ? "after"
                                                                               : "never";
      json output = {{"kind", s.widget->kind()},
                     {"family", familyName(s.family)},
                     {"now", formatDate(now)},
                     {"entries", entries},
                     {"reloadPolicy", kind},
                     {"reloadDate", reload ? json(formatDate(*reload)) : json(nullptr)}};
      out_ << output.dump(2) << '\n';
      return 0;
    }
    out_ << fmt::format("Zeitleiste von {} ({}), jetzt {}\n", s.widget->kind(), shortFamilyName(s.family),
                        formatDate(now));
    for (std::size_t i = 0; i < t.entries().size(); ++i) {
      // "{:>3}" right-aligns the index in three columns, for example "  7", so that the dates line
      // up.
      out_ << fmt::format("{:>3}  {}{}{}\n", i, formatDate(t.entries()[i].date()),
                          &t.entries()[i] == current ? "  ← jetzt" : "", files.empty() ? "" : "  " + files[i]);
    }
    switch (policy.kind()) {
      case TimelineReloadPolicy::Kind::atEnd:
        // An atEnd policy without a reload date means the timeline has no entries.
        out_ << "Neu laden: nach dem letzten Eintrag"
             << (reload ? fmt::format(" ({})", formatDate(*reload)) : std::string(" (keine Einträge)")) << '\n';
        break;
      case TimelineReloadPolicy::Kind::after: out_ << fmt::format("Neu laden: {}\n", formatDate(*reload)); break;
      case TimelineReloadPolicy::Kind::never: out_ << "Neu laden: nur auf Anfrage\n"; break;
    }
    return 0;
  }

  int gallery(const HostOptions& options) {
    if (auto error = expectArguments(options, 0, 0, "gallery [--out ORDNER] [--preview] [--now ZEIT]")) {
      return fail(*error);
    }
    GalleryOptions gallery;
    // Without --out the gallery goes to "gallery" relative to the working directory.
    gallery.folder = options.out.value_or("gallery");
    gallery.source = options.source;
    gallery.now = Date::now();
    gallery.scale = options.scale;
    auto written = writeGallery(bundle_, gallery);
    if (!written) return fail(written.error());
    // Reports how many pictures were written and where index.html lies inside the folder.
    out_ << fmt::format("{} Bilder und {} geschrieben\n", written.value().size(), (gallery.folder / "index.html").string());
    return 0;
  }

  // ---- intents

  /// Runs the intent with its reloads reported on `out` and passed to the host.
  int runIntent(std::string_view type, const appintents::ParameterAssignments& parameters) {
    // A new sink for each run, so that only this intent's reload requests are reported.
    auto sink = std::make_shared<ReportingReloadSink>();
    return reportIntent(runIntentWithSink(type, parameters, sink), *sink);
  }

  int reportIntent(const std::optional<HostError>& error, const ReportingReloadSink& sink) {
    if (error) return fail(*error);
    // On success each requested reload is printed on its own line; on error nothing is printed to
    // out.
    for (const auto& kind : sink.requests()) out_ << kind << '\n';
    return 0;
  }

  int perform(const HostOptions& options) {
    // expectArguments is not used because the number of assignments has no limit: the first
    // argument is the action and the rest are NAME=WERT.
    if (options.arguments.empty()) return fail(fmt::format("Angaben fehlen (Aufruf: {} perform AKTION NAME=WERT …)", program()));
    appintents::ParameterAssignments parameters;
    for (std::size_t i = 1; i < options.arguments.size(); ++i) {
      auto assignment = splitAssignment(options.arguments[i]);
      // The first malformed assignment stops the command before the intent runs.
      if (!assignment) {
        return fail(fmt::format("Ungültige Angabe: „{}“ (erwartet: NAME=WERT)", options.arguments[i]));
      }
      parameters.push_back(std::move(*assignment));
    }
    return runIntent(options.arguments[0], parameters);
  }

  int tap(const HostOptions& options) {
    if (auto error = expectArguments(options, 1, 1, "tap ART --x X --y Y [Optionen]")) return fail(*error);
    if (!options.x || !options.y) return fail("tap braucht --x und --y");
    auto shown = resolveShown(options);
    if (!shown) return fail(shown.error());
    const auto& s = shown.value();
    const Size size = displaySize(s.family);
    // The range is half-open: for a widget 100 × 50 points in size, x = 99.5 is inside and x = 100
    // is outside.
    if (*options.x < 0 || *options.y < 0 || *options.x >= size.width || *options.y >= size.height) {
      return fail(fmt::format("Die Stelle {}, {} liegt außerhalb des Widgets ({} × {} Punkte)", *options.x, *options.y,
                              size.width, size.height));
    }
    // A tapped preview acts on its own copy, never on the data the preview only shows.
    std::unique_ptr<PreviewScratch> scratch;
    // scratch stays open until tap returns, so the entry and any tapped intent work on the copy.
    if (options.source == EntrySource::preview) {
      auto opened = PreviewScratch::open(services_.previewSeed, centreFolderPath());
      if (!opened) return fail(opened.error());
      scratch = std::move(opened).value();
    }
    auto entry = chooseEntry(*s.widget, s.configuration, s.family, options.source, options.entry, Date::now());
    if (!entry) return fail(entry.error());
    // Laid out with the same drawing options as render, so the points match a rendered picture at
    // these options.
    auto laidOut = layOutEntry(*s.widget, entry.value(), drawingOptions(options, s.family));
    if (!laidOut) return fail(laidOut.error());
    const auto hit = ui::hitTest(laidOut.value(), ui::Point{*options.x, *options.y});
    if (!hit || (!hit->intent && !hit->url)) {
      return fail(fmt::format("An der Stelle {}, {} ist nichts zum Antippen", *options.x, *options.y));
    }
    // When a hit carries both an intent and a link, only the intent runs.
    if (hit->intent) {
      auto sink = std::make_shared<ReportingReloadSink>();
      return reportIntent(runTappedIntent(*hit->intent, sink), *sink);
    }
    // --print shows the link without starting anything.
    if (options.print) {
      out_ << *hit->url << '\n';
      return 0;
    }
    return openLink(*hit->url);
  }

  // The link is checked by isOpenableLink before anything is started. xdg-open is looked up on
  // PATH, and the wait is repeated while it is interrupted by a signal.
  int openLink(const std::string& url) {
    // Handed over as one argument, never through a shell; a leading "-" would read as an option.
    if (!isOpenableLink(url)) return fail(fmt::format("Ungültiger Link: „{}“", url));
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (const int error = ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ)) {
      return failAtRunTime(
          fmt::format("Der Link {} kann nicht geöffnet werden: xdg-open fehlt ({})", url, std::strerror(error)));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that ends through a signal or exits with a non-zero status counts as a run-time
    // failure; only success prints the link.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return failAtRunTime(fmt::format("Der Link {} konnte nicht geöffnet werden", url));
    }
    out_ << url << '\n';
    return 0;
  }

  // ---- pick lists

  void printEntities(const std::vector<appintents::EntitySummary>& entities) {
    // One line per entity: id, title key and, if present, subtitle key, separated by tabs.
    for (const auto& e : entities) {
      out_ << e.id << '\t' << e.display.title.key;
      if (e.display.subtitle) out_ << '\t' << e.display.subtitle->key;
      out_ << '\n';
    }
  }

  int choices(const HostOptions& options) {
    if (auto error = expectArguments(options, 1, 1, "choices ENTITÄT")) return fail(*error);
    // The first argument names the entity type whose suggested entities are listed.
    auto found = IntentRegistry::shared().suggestedEntities(options.arguments[0]);
    if (!found) return fail(found.error().message);
    printEntities(found.value());
    return 0;
  }

  int resolve(const HostOptions& options) {
    // Needs the entity type and at least one id, with no upper limit.
    if (auto error = expectArguments(options, 2, SIZE_MAX, "resolve ENTITÄT KENNUNG …")) return fail(*error);
    const std::vector<std::string> ids(options.arguments.begin() + 1, options.arguments.end());
    auto found = IntentRegistry::shared().entities(options.arguments[0], ids);
    if (!found) return fail(found.error().message);
    // The entities that were found are printed before the missing ones are reported, so a partial
    // result still reaches out.
    printEntities(found.value());
    std::string missing;
    // Each id is checked separately in the order given, so an id that is missing and given twice
    // is listed twice.
    for (const auto& id : ids) {
      const bool resolved = std::any_of(found.value().begin(), found.value().end(),
                                        [&](const appintents::EntitySummary& e) { return e.id == id; });
      if (!resolved) missing += (missing.empty() ? "" : ", ") + id;
    }
    if (!missing.empty()) return failAtRunTime(fmt::format("Nicht gefunden: {}", missing));
    return 0;
  }

  // ---- the registry

  HostResult<std::filesystem::path> registryPath() { return installedWidgetsRegistry(); }

  // A display counts only when one of the two variables is set and not empty.
  static bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* value = std::getenv(name);
      if (value && *value) return true;
    }
    return false;
  }

  int add(const HostOptions& options) {
    // A bare "add" opens the window only with a display and a window service. Otherwise it falls
    // through and fails because the arguments are missing.
    if (options.arguments.empty() && !options.family && options.settings.empty() && hasDisplay() &&
        services_.addWidgetsWindow) {
      return services_.addWidgetsWindow(bundle_);
    }
    // The command-line form needs exactly one kind and --family; the id of the placed widget is
    // printed.
    if (auto error = expectArguments(options, 1, 1, "add ART --family GRÖSSE [--set NAME=WERT …]")) return fail(*error);
    if (!options.family) return fail("add braucht --family GRÖSSE");
    auto path = registryPath();
    if (!path) return fail(path.error());
    auto placed = placeWidget(bundle_, path.value(), options.arguments[0], *options.family, options.settings,
                              IntentRegistry::shared());
    if (!placed) return fail(placed.error());
    out_ << placed.value().id << '\n';
    return 0;
  }

  int edit(const HostOptions& options) {
    if (auto error = expectArguments(options, 1, 1, "edit KENNUNG [--family GRÖSSE] [--set NAME=WERT …]")) {
      return fail(*error);
    }
    // The registry path is resolved before the window or command-line form is chosen, so both fail
    // the same way without it.
    auto path = registryPath();
    if (!path) return fail(path.error());
    const std::string& id = options.arguments[0];
    // The window is opened only when neither --family nor --set is given.
    if (!options.family && options.settings.empty()) {
      if (!hasDisplay() || !services_.editWidgetWindow) {
        return fail("edit ohne --family oder --set öffnet ein Fenster und braucht dafür einen Bildschirm "
                    "(DISPLAY oder WAYLAND_DISPLAY)");
      }
      return services_.editWidgetWindow(bundle_, id);
    }
    auto changed = changePlacedWidget(bundle_, path.value(), id, options.family, options.settings,
                                      IntentRegistry::shared());
    if (!changed) return fail(changed.error());
    return 0;
  }

  int remove(const HostOptions& options) {
    if (auto error = expectArguments(options, 1, 1, "remove KENNUNG")) return fail(*error);
    auto path = registryPath();
    if (!path) return fail(path.error());
    const std::string& id = options.arguments[0];
    std::optional<std::string> kind;
    // Only the first widget with that id is erased inside the update, and kind records whether one
    // was found. A failed update is a run-time failure.
    if (auto error = updateInstalledWidgets(path.value(), [&](auto& widgets) {
          auto it = std::find_if(widgets.begin(), widgets.end(), [&](const InstalledWidget& w) { return w.id == id; });
          if (it == widgets.end()) return;
          kind = it->kind;
          widgets.erase(it);
        })) {
      return failAtRunTime(*error);
    }
    // An unknown id is reported after the update, because kind can only be read once the callback
    // has run.
    if (!kind) return fail(fmt::format("Kein platziertes Widget mit der Kennung {}", id));
    // Timelines of the removed widget's kind are reloaded only after the registry has been
    // written.
    WidgetCenter::shared().reloadTimelines(*kind);
    return 0;
  }

  int installed(const HostOptions& options) {
    if (auto error = expectArguments(options, 0, 0, "installed [--json]")) return fail(*error);
    auto path = registryPath();
    if (!path) return fail(path.error());
    auto loaded = loadInstalledWidgets(path.value());
    // Any load error fails the command, even if some widgets were read.
    if (loaded.error) return failAtRunTime(*loaded.error);
    if (options.json) {
      out_ << serializeInstalledWidgets(loaded.widgets);
      return 0;
    }
    if (loaded.widgets.empty()) out_ << "Keine Widgets platziert\n";
    for (const auto& w : loaded.widgets) {
      // The registry is a file anyone may have edited: nothing in it may steer the terminal.
      out_ << fmt::format("{}  {}  {}  {}\n", terminalSafe(w.id), terminalSafe(w.kind), shortFamilyName(w.family),
                          terminalSafe(w.configuration.dump()));
    }
    return 0;
  }

  // ---- the live host

  int host(const HostOptions& options) {
    // The listener is opened before the picture folder is created, so a second host is refused
    // with kHostAlreadyRunning without touching the disk.
    if (auto error = expectArguments(options, 0, 0, "host [--out ORDNER] [--now ZEIT] [--scale S]")) return fail(*error);
    auto path = registryPath();
    if (!path) return fail(path.error());
    auto opened = ReloadListener::open();
    if (!opened.listener) return opened.anotherHostListens ? anotherHostRuns(opened.error) : failAtRunTime(opened.error);
    // Without --out, pictures go to the "widgets" folder in the centre folder, which is created
    // with its parents.
    const auto folder = options.out.value_or(centreFolderPath() / "widgets");
    if (auto error = foundation::createDirectories(folder)) {
      return failAtRunTime(fmt::format("Der Ordner {} kann nicht angelegt werden: {}", folder.string(), systemErrorText(error->code)));
    }
    // pictures and live are locals used by the body, so they must stay alive until
    // runUntilSignalled returns.
    PictureFolder pictures(folder, options.scale, out_, err_);
    LiveHost live(bundle_, {path.value()}, pictures, out_, err_);
    return runUntilSignalled(*opened.listener, [&] { live.run(*opened.listener); });
  }

  int desktop(const HostOptions& options) {
    if (auto error = expectArguments(options, 0, 0, "desktop [--preview] [--scheme S] [--mode M]")) return fail(*error);
    const auto& runner = services_.desktopRunner;
    // A build without a desktop runner refuses this command and points to "host" instead.
    if (!runner) return fail("Dieses Programm wurde ohne Schreibtisch-Host gebaut; „host“ schreibt Bilder");
    auto path = registryPath();
    if (!path) return fail(path.error());
    auto opened = ReloadListener::open();
    // As in host, another host that already listens yields kHostAlreadyRunning.
    if (!opened.listener) return opened.anotherHostListens ? anotherHostRuns(opened.error) : failAtRunTime(opened.error);
    std::unique_ptr<PreviewScratch> scratch;
    if (options.source == EntrySource::preview) {
      auto demo = PreviewScratch::open(services_.previewSeed, centreFolderPath());
      if (!demo) return fail(demo.error());
      scratch = std::move(demo).value();
      // std::endl flushes the preview notice before the runner takes over.
      err_ << scratch->notice() << std::endl;
    }
    // The listener is passed as a raw pointer; opened keeps ownership for the length of this call.
    // The scheme is passed only when it was chosen explicitly, otherwise as nullopt.
    DesktopRequest request{path.value(), options.source == EntrySource::preview,
                           options.schemeChosen ? std::optional(options.scheme) : std::nullopt, options.mode,
                           opened.listener.get()};
    return runner(bundle_, request, out_, err_);
  }

  static int runUntilSignalled(ReloadListener& listener, const std::function<void()>& body);

  static const std::string& program() { return hostIdentity().programName; }

  const WidgetBundle& bundle_;
  std::ostream& out_;
  std::ostream& err_;
  const HostServices& services_;
};

// The only listener the signal handler can reach; atomic so that the handler reads a whole
// pointer.
std::atomic<ReloadListener*> signalledListener{nullptr};

extern "C" void stopOnSignal(int) {
  // A signal that arrives while no host runs does nothing.
  if (auto* listener = signalledListener.load()) listener->shutdown();
}

int Commands::runUntilSignalled(ReloadListener& listener, const std::function<void()>& body) {
  // The pointer is set before the handlers are installed and cleared after they are restored, so
  // the handler never sees a stale listener.
  signalledListener = &listener;
  struct sigaction stop {};
  // The struct is value-initialised, so sa_flags is zero and no flags such as restart are
  // requested.
  stop.sa_handler = stopOnSignal;
  sigemptyset(&stop.sa_mask);
  struct sigaction oldInt {}, oldTerm {};
  ::sigaction(SIGINT, &stop, &oldInt);
  ::sigaction(SIGTERM, &stop, &oldTerm);
  // body returns once the listener is shut down, by a signal or otherwise; the status is then
  // always 0.
  body();
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  signalledListener = nullptr;
  return 0;
}

}  // namespace

int runHostCommand(const WidgetBundle& bundle, const std::vector<std::string>& words, std::ostream& out,
                   std::ostream& err, const HostServices& services) {
  // Any exception, including out_of_range from at(), is reported with the command's name, empty
  // when no words were given, and yields kHostFailure.
  try {
    return Commands(bundle, out, err, services).run(words);
  } catch (...) {
    // Nothing below this boundary may end the process unreported.
    err << failureInFlight(fmt::format("Der Befehl {} ist abgebrochen", words.empty() ? "" : words[0])).message
        << '\n';
    return kHostFailure;
  }
}

}  // namespace widgetkit
