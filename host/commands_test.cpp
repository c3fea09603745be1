// The command line as a whole: the table of commands, help, refusals in German, and
// results that cannot be written.
#include "host/commands_fixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace host {
namespace {

using namespace fixture;

// Each case must end with the bad-request status, exactly its message and a newline on err, and
// nothing on out. Afterwards x.png must not exist and no intent may have run, so every refusal
// comes before any drawing or action.
TEST_F(HostCommands, RefusesBadRequestsWithAGermanMessage) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // One output path for every render case, so the final check covers them all.
  const std::string out = (folder.path() / "x.png").string();
  const Case cases[] = {
      {{"zeichne"}, "Unbekannter Befehl: zeichne („ClockWidgets --help“ zeigt die Befehle)"},
      {{"render", "Uhr"}, "render braucht --out DATEI"},
      {{"render", "Wecker", "--out", out}, "Unbekannte Widget-Art: Wecker (bekannt: Uhr, Liste)"},
      {{"render", "Uhr", "--family", "large", "--out", out}, "Uhr gibt es nicht in der Größe large (nur small)"},
      {{"render", "Uhr", "--family", "riesig", "--out", out},
       "Ungültiger Wert für --family: „riesig“ (erwartet: small, medium, large oder extraLarge)"},
      {{"render", "Uhr", "--scheme", "grau", "--out", out}, "Ungültiger Wert für --scheme: „grau“ (erwartet: light oder dark)"},
      {{"render", "Uhr", "--set", "a=1", "--out", out}, "Uhr hat keine Einstellungen"},
      {{"render", "Liste", "--set", "rows=viele", "--out", out},
       "Ungültiger Wert für rows: „viele“ (erwartet: eine ganze Zahl)"},
      {{"render", "Liste", "--set", "spalten=2", "--out", out},
       "Unbekannter Parameter: spalten (ListConfigIntent kennt rows)"},
      {{"render", "Liste", "--entry", "3", "--out", out}, "Die Zeitleiste von Liste hat nur 3 Einträge (0 bis 2)"},
      {{"render", "Liste", "--entry", "1", "--preview", "--out", out},
       "--entry gilt nur für die Zeitleiste, nicht mit --preview oder --placeholder"},
      {{"render", "Liste", "--preview", "--placeholder", "--out", out}, "--preview und --placeholder schließen einander aus"},
      {{"render", "Liste", "--out", (folder.path() / "x.gif").string()},
       "Unbekanntes Dateiformat: " + (folder.path() / "x.gif").string() + " (.png, .svg, .pdf oder .json)"},
      {{"render", "Liste", "--scale", "0", "--out", out}, "Ungültiger Wert für --scale: „0“ (erwartet: eine Zahl von 0.25 bis 8)"},
      {{"render", "Liste", "--now"}, "--now braucht einen Wert"},
      {{"widgets", "--family", "small"}, "Unbekannte Option für widgets: --family"},
      {{"widgets", "--json=ja"}, "--json nimmt keinen Wert"},
      {{"tap", "Liste", "--x", "1"}, "tap braucht --x und --y"},
      {{"perform", "Zaubern"}, "Unbekannte Aktion: Zaubern"},
      {{"perform", "MarkItemIntent", "z1"}, "Ungültige Angabe: „z1“ (erwartet: NAME=WERT)"},
      {{"perform", "MarkItemIntent"}, "Fehlender Wert für item"},
      {{"add", "Liste"}, "add braucht --family GRÖSSE"},
      {{"remove", "nichts-da"}, "Kein platziertes Widget mit der Kennung nichts-da"},
      {{"installed", "mehr"}, "Zu viele Angaben: mehr (Aufruf: ClockWidgets installed [--json])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const auto outcome = run(c.words);
    // Compared through exitCode, so the test follows exit_status.hpp and does not hard-code the
    // number.
    EXPECT_EQ(outcome.status, exitCode(ExitStatus::badRequest));
    EXPECT_EQ(outcome.err, c.message + "\n");
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_TRUE(performedItems().empty());
}

// rfind(text, 0) == 0 means the output starts with the text: each command's help begins with its
// own usage line. No words at all is a bad request, not a help page.
TEST_F(HostCommands, EveryCommandExplainsItself) {
  for (const char* command : {"widgets", "render", "timeline", "gallery", "perform", "tap", "choices", "resolve",
                              "add", "remove", "installed", "host"}) {
    SCOPED_TRACE(command);
    const auto outcome = run({command, "--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind(fmt::format("Aufruf: ClockWidgets {}", command), 0), 0u) << outcome.out;
  }
  const auto overview = run({"--help"});
  EXPECT_EQ(overview.status, 0);
  EXPECT_NE(overview.out.find("gallery"), std::string::npos);
  EXPECT_EQ(run({}).status, exitCode(ExitStatus::badRequest));
  EXPECT_NE(overview.out.find("3 bei host und desktop"), std::string::npos) << overview.out;

  // Every summary of the command list starts in one column, also after a long synopsis,
  // which then stands on a line of its own.
  const auto columns = [](const std::string& line) {
    // Maps each UTF-8 character to one code unit by skipping continuation bytes (10xxxxxx),
    // keeping spaces and turning every other character into 'x'. Positions in the result are thus
    // columns as shown for text without wide characters: "Größe" becomes five units, not seven
    // bytes.
    std::u32string wide;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) wide += line[i] == ' ' ? U' ' : U'x';
    }
    return wide;
  };
  // Skips past the 9 characters of "Befehle:\n"; the command list ends at the first empty line.
  std::istringstream lines(overview.out.substr(overview.out.find("Befehle:\n") + 9));
  std::set<std::size_t> summaryColumns;
  int listed = 0;
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    const std::u32string shown = columns(line);
    // A line with something in its third column starts a new entry, since entries are indented by
    // two; summaries on a line of their own are indented further and are not counted.
    if (shown[2] != U' ') ++listed;
    // The first double space after the indent separates synopsis and summary. On a summary-only
    // line it is found at column 2 itself, so such summaries are measured too.
    const auto gap = shown.find(U"  ", 2);
    if (gap == std::u32string::npos) continue;  // a synopsis alone
    summaryColumns.insert(shown.find_first_not_of(U' ', gap));
  }
  EXPECT_EQ(listed, 14) << overview.out;
  // Exactly one distinct column for all summaries, both the ones beside a synopsis and the ones on
  // their own line.
  EXPECT_EQ(summaryColumns.size(), 1u) << overview.out;
}

// Checks three things for each command: help lists every option it takes, indented by two; each
// such option is accepted by the parser; and the names to type (widget kinds or actions) stand on
// lines of their own.
TEST_F(HostCommands, HelpListsEveryOptionACommandTakesAndTheNamesToType) {
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> options;
    std::vector<std::string> names;
  };
  const std::vector<std::string> draw = {"--family", "--scheme", "--mode", "--set", "--now",
                                         "--preview", "--placeholder", "--entry", "--scale"};
  // Adds the options every command that draws a single widget shares.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), draw.begin(), draw.end());
    return more;
  };
  const Case cases[] = {
      {{"widgets"}, {"--json"}, {}},
      {{"render", "Liste"}, with({"--out"}), {"Uhr", "Liste"}},
      {{"timeline", "Liste"}, with({"--out", "--json"}), {"Uhr", "Liste"}},
      {{"gallery"}, {"--out", "--preview", "--now", "--scale"}, {}},
      {{"perform", "MarkItemIntent"}, {"--now"}, {"MarkItemIntent"}},
      {{"tap", "Liste"}, with({"--x", "--y", "--print"}), {"Uhr", "Liste"}},
      {{"add", "Liste"}, {"--family", "--set"}, {"Uhr", "Liste"}},
      {{"edit", "k1"}, {"--family", "--set"}, {}},
      {{"installed"}, {"--json"}, {}},
      {{"host"}, {"--out", "--now", "--scale"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0]);
    auto words = c.command;
    words.push_back("--help");
    const auto help = run(words);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const auto& option : c.options) {
      EXPECT_NE(help.out.find("  " + option), std::string::npos) << option << " missing from\n" << help.out;
      // …and the command takes it: only its value may be refused, never the option.
      auto asked = c.command;
      // The option is given in its name=value form with --help after it; whatever is said about
      // the value "?", the option itself must not be unknown.
      asked.insert(asked.end(), {option + "=?", "--help"});
      EXPECT_EQ(run(asked).err.find("Unbekannte Option"), std::string::npos) << option;
    }
    for (const auto& name : c.names) EXPECT_NE(help.out.find("\n  " + name + "\n"), std::string::npos) << name;
  }
  // perform's help names the plain action but not the widget configuration intent, although both
  // are registered.
  EXPECT_NE(run({"perform", "--help"}).out.find("\n  MarkItemIntent\n"), std::string::npos);
  EXPECT_EQ(run({"perform", "--help"}).out.find("\n  ListConfigIntent\n"), std::string::npos);
}

TEST_F(HostCommands, CommandLineManners) {
  // With neither display variable set, no window can open; the replaced addWidgetsWindow fails the
  // test if one is tried anyway.
  environment.set("DISPLAY", std::nullopt);
  environment.set("WAYLAND_DISPLAY", std::nullopt);
  services.addWidgetsWindow = [](const widgetkit::WidgetBundle&, const WindowLook&) {
    ADD_FAILURE() << "a window opened without a display";
    return 0;
  };
  const auto missing = folder.path() / "fehlt";
  const auto damaged = folder.path() / "kaputt";
  std::filesystem::create_directories(damaged / "clock-widgets");
  // A registry file cut off after "[{" is unreadable JSON, so reading it and writing to it must
  // both fail with status 1.
  std::ofstream(damaged / "clock-widgets" / "installed.json") << "[{";
  struct Case {
    std::string name;
    std::vector<std::string> words;
    int status;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
    // When set, this overrides the config home for one case only.
    std::optional<std::string> configHome = std::nullopt;
  };
  const Case cases[] = {
      {"version", {"--version"}, 0, "ClockWidgets 0.", ""},
      {"help", {"-h"}, 0, "Aufruf: ClockWidgets BEFEHL", ""},
      {"command help", {"render", "-h"}, 0, "Aufruf: ClockWidgets render", ""},
      {"nothing", {}, 2, "", "Aufruf: ClockWidgets BEFEHL"},
      {"unknown option", {"--farbe"}, 2, "", "Unbekannter Befehl: --farbe"},
      {"missing folder", {"render", "Liste", "--out", (missing / "x.png").string()}, 1, "",
       "Den Ordner " + missing.string() + " gibt es nicht; x.png wird nicht geschrieben\n"},
      {"unreadable registry", {"installed"}, 1, "", "", damaged.string()},
      {"registry not writable", {"add", "Liste", "--family", "small"}, 1, "", "", damaged.string()},
      {"add without a display", {"add"}, 2, "", "add ohne ART öffnet das Fenster „Widgets hinzufügen“ und braucht dafür einen Bildschirm"},
      {"edit without a display", {"edit", "k1"}, 2, "", "edit ohne --family oder --set öffnet ein Fenster"},
      {"edit unknown id", {"edit", "k1", "--family", "small"}, 2, "", "Kein platziertes Widget mit der Kennung k1\n"},
      {"edit without id", {"edit", "--family", "small"}, 2, "", "Angaben fehlen (Aufruf: ClockWidgets edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scope for each case restores the config home afterwards, so the damaged folder does
    // not leak into later cases.
    ScopedEnvironment scoped;
    if (c.configHome) scoped.set("XDG_CONFIG_HOME", *c.configHome);
    const auto outcome = run(c.words);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    // Only the start of out and err is compared; an empty expectation matches any text.
    EXPECT_EQ(outcome.out.rfind(c.out, 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
    // Holds for every case: a nonzero status always comes with a message, and success never writes
    // to err.
    EXPECT_EQ(outcome.status != 0, !outcome.err.empty());
  }
  // Refusing to render into a missing folder must not create that folder.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(HostCommands, TextFromArgumentsNeverReachesTheTerminalRaw) {
  environment.set("DISPLAY", std::nullopt);
  environment.set("WAYLAND_DISPLAY", std::nullopt);
  // A byte that is no UTF-8, and an escape sequence that would clear the screen.
  const std::string planted = "a\xff\x1b[2Jb";
  // The form each planted text must take in the message; the raw bytes must appear nowhere in err.
  const std::string shown = "a\uFFFD\\u001B[2Jb";
  const std::string out = (folder.path() / "x.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {planted},
      {"help", planted},
      {"widgets", planted},
      {"render", planted, "--out", out},
      {"render", "Liste", "--set", planted + "=1", "--out", out},
      {"render", "Liste", "--out", (folder.path() / planted / "x.png").string()},
      {"timeline", "Liste", "--family", planted},
      {"gallery", "--now", planted},
      {"perform", planted},
      {"perform", "MarkItemIntent", planted},
      {"tap", planted, "--x", "1", "--y", "1"},
      {"choices", planted},
      {"resolve", planted, "k1"},
      {"add", "Liste", "--family", "small", "--set", "rows=" + planted},
      {"edit", planted, "--family", "small"},
      {"remove", planted},
      {"installed", planted},
      {"host", "--scale", planted},
      {"desktop", "--scheme", planted},
  };
  // Every case is refused, quoting the argument in its shown form with no raw escape or invalid
  // byte, and out stays empty.
  for (const auto& words : cases) {
    SCOPED_TRACE(testing::PrintToString(words));
    const auto outcome = run(words);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find(shown), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(outcome.err.find('\xff'), std::string::npos);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(HostCommands, HelpNamesTheCommandAskedAbout) {
  // Both spellings of asking for help about render must print exactly what render --help prints.
  for (const auto& words : std::vector<std::vector<std::string>>{{"help", "render"}, {"--help", "render"}}) {
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, run({"render", "--help"}).out);
  }
  const auto unknown = run({"help", "zeichne"});
  EXPECT_EQ(unknown.status, exitCode(ExitStatus::badRequest));
  EXPECT_EQ(unknown.err, "Unbekannter Befehl: zeichne („ClockWidgets --help“ zeigt die Befehle)\n");
}

/// An output whose every write fails, as standard output on a full disk.
class FullDisk : public std::streambuf {
 protected:
  // Every write fails: overflow reports eof and xsputn writes nothing, so the stream sets badbit
  // on its first output.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(HostCommands, AResultThatCannotBeWrittenIsAFailure) {
  // Creates the runtime folder that SetUp's XDG_RUNTIME_DIR points at, owner-only, before any
  // command runs.
  ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
  const std::vector<std::vector<std::string>> commands = {
      {"widgets"}, {"widgets", "--json"}, {"--version"}, {"--help"}, {"help", "render"}, {"render", "--help"},
      {"timeline", "Liste", "--now", "2026-03-02T10:30Z"}, {"perform", "MarkItemIntent", "item=z1"},
      {"installed"}, {"add", "Liste", "--family", "small"},
  };
  for (const auto& words : commands) {
    SCOPED_TRACE(testing::PrintToString(words));
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    // Calls runHostCommand directly with default services, since run would give it a working
    // string stream. Each command must end with the failure status and an error that starts with
    // the German message.
    EXPECT_EQ(runHostCommand(bundle, words, out, err), exitCode(ExitStatus::failure));
    EXPECT_EQ(err.str().rfind("Die Ausgabe kann nicht geschrieben werden", 0), 0u) << err.str();
  }
}

}  // namespace
}  // namespace host
