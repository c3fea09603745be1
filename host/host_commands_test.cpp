// The host's commands run in-process against a small bundle of test widgets: option
// handling, entry choice, taps on buttons and links, and the German errors.
#include "host/host_commands.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <sstream>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/appintents/intent_registry.hpp"
#include "platform/foundation/group_container.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/ui/ui.hpp"
#include "platform/testing/test_environment.hpp"
#include "platform/widgetkit/runtime_folder.hpp"
#include "platform/widgetkit/widget_center.hpp"
#include "platform/widgetkit/widget_configuration.hpp"

namespace widgetkit {
namespace {

using foundation::Date;
using testing_support::ScopedEnvironment;
using testing_support::ScopedHostIdentity;
using testing_support::TemporaryFolder;

// Log of the item value that each performed MarkItemIntent received. It is a function-local
// static, so it is shared by every test in the process; SetUp clears it before each test.
std::vector<std::string>& performedItems() {
  static std::vector<std::string> items;
  return items;
}

/// Where each performed intent found the shared container.
std::vector<std::optional<std::filesystem::path>>& performedIn() {
  static std::vector<std::optional<std::filesystem::path>> containers;
  return containers;
}

// An action intent with one string parameter. perform records the item and the container it sees,
// then asks for a reload of "Liste" and a reload of every widget; the perform and tap tests expect
// these printed as the lines "Liste" and "*".
struct MarkItemIntent {
  static constexpr std::string_view typeName = "MarkItemIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Abhaken";
    return text;
  }
  appintents::IntentParameter<std::string> item{{.name = "item", .title = "Eintrag"}};
  static auto parameters() { return std::tuple{&MarkItemIntent::item}; }
  appintents::IntentResult perform() const {
    performedItems().push_back(item.value());
    performedIn().push_back(foundation::containerURL("group.test"));
    // Both reloads are requested on purpose: the named one and the all-widgets one each show up as
    // their own output line.
    WidgetCenter::shared().reloadTimelines("Liste");
    WidgetCenter::shared().reloadAllTimelines();
    return {};
  }
};

// Configuration intent of the Liste widget. rows defaults to 2, so a render without --set shows
// two rows in the first timeline entry.
struct ListConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "ListConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Liste";
    return text;
  }
  appintents::IntentParameter<std::int64_t> rows{{.name = "rows", .title = "Zeilen", .defaultValue = 2}};
  static auto parameters() { return std::tuple{&ListConfigIntent::rows}; }
};

// preview and placeholder record which provider method made the entry. ListView prints that as the
// last text, so a test can tell timeline, snapshot and placeholder entries apart.
struct ListEntry {
  Date date;
  std::int64_t rows = 0;
  bool preview = false;
  bool placeholder = false;
};

// Three entries an hour apart from 10:00 UTC on 2 March 2026.
constexpr double kTen = 1772445600;

// Provider in the value-returning style. With rows r, the timeline holds r, r+1 and r+2 rows at
// kTen, kTen+3600 and kTen+7200, and asks for a reload at kTen+1800. With the default of 2, the
// entries show 2, 3 and 4 rows.
struct ListProvider {
  using Entry = ListEntry;
  using Intent = ListConfigIntent;
  // The placeholder ignores any setting: always one row, flagged as placeholder.
  Entry placeholder(const TimelineProviderContext&) const { return {Date{kTen}, 1, false, true}; }
  Entry snapshot(const Intent& intent, const TimelineProviderContext& context) const {
    return {Date{kTen}, intent.rows.value(), context.isPreview};
  }
  Timeline<Entry> timeline(const Intent& intent, const TimelineProviderContext&) const {
    return {{{Date{kTen}, intent.rows.value()},
             {Date{kTen + 3600}, intent.rows.value() + 1},
             {Date{kTen + 7200}, intent.rows.value() + 2}},
            TimelineReloadPolicy::after(Date{kTen + 1800})};
  }
};

// A list of rows, each a button marking it, under a link header; the widget links to
// the list as a whole.
ui::View ListView(const ListEntry& entry) {
  // Spacing 0 and a top-leading frame put every part at a fixed height. The link header spans y 0
  // to 30, and button i spans 30+20i to 50+20i. The tap test relies on these bands.
  std::vector<ui::View> rows{ui::Link("liste://kopf", ui::Text("Kopf").frame({.height = 30, .maxWidth = ui::infinity}))};
  for (std::int64_t i = 0; i < entry.rows; ++i) {
    rows.push_back(ui::Button(ui::IntentDescription{"MarkItemIntent", {{"item", "z" + std::to_string(i)}}},
                              ui::Text("Zeile").frame({.height = 20, .maxWidth = ui::infinity})));
  }
  // placeholder is tested first, so an entry flagged both ways reads "Platzhalter", never
  // "Vorschau".
  std::string state = entry.placeholder ? "Platzhalter" : entry.preview ? "Vorschau" : "Zeitleiste";
  rows.push_back(ui::Text(state));
  // The widget URL answers taps that hit neither the header link nor a row button.
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, rows)
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading})
      .widgetURL("liste://alles");
}

struct ClockEntry {
  Date date;
};

// Provider in the completion style. Each method calls its completion at once with one entry at
// kTen, and the timeline never asks to be reloaded.
struct ClockProvider {
  using Entry = ClockEntry;
  Entry placeholder(const TimelineProviderContext&) const { return {Date{0}}; }
  void getSnapshot(const TimelineProviderContext&, EntryCompletion<Entry> done) const { done({Date{kTen}}); }
  void getTimeline(const TimelineProviderContext&, TimelineCompletion<Entry> done) const {
    done({{{Date{kTen}}}, TimelineReloadPolicy::never()});
  }
};

// Uhr comes before Liste, the order the unknown-kind error lists them in. Uhr offers only
// systemSmall, which is why asking for --family large is refused with "(nur small)".
WidgetBundle testBundle() {
  return WidgetBundle({
      StaticConfiguration("Uhr", ClockProvider{}, [](const ClockEntry&) { return ui::Text("Uhr"); })
          .configurationDisplayName("Uhr")
          .description("Die Uhrzeit.")
          .supportedFamilies({WidgetFamily::systemSmall})
          .contentMarginsDisabled(),
      AppIntentConfiguration("Liste", "ListConfigIntent", ListProvider{}, ListView)
          .configurationDisplayName("Liste")
          .description("Zeilen zum Abhaken.")
          .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium})
          .contentMarginsDisabled(),
  });
}

// A widget that shows its text setting, and one whose drawing runs out of memory.
struct TitleConfigIntent : appintents::WidgetConfigurationIntent {
  // Only the test that uses this intent registers it; SetUp does not.
  static constexpr std::string_view typeName = "TitleConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Titel";
    return text;
  }
  // heading defaults to "-", the same text the placeholder shows.
  appintents::IntentParameter<std::string> heading{{.name = "heading", .title = "Überschrift", .defaultValue = "-"}};
  static auto parameters() { return std::tuple{&TitleConfigIntent::heading}; }
};

struct TitleEntry {
  Date date;
  std::string heading;
};

// The placeholder always shows "-", while snapshot and timeline show the heading setting. So only
// --preview reveals how a set heading is drawn.
struct TitleProvider {
  using Entry = TitleEntry;
  using Intent = TitleConfigIntent;
  Entry placeholder(const TimelineProviderContext&) const { return {Date{kTen}, "-"}; }
  Entry snapshot(const Intent& intent, const TimelineProviderContext&) const {
    return {Date{kTen}, intent.heading.value()};
  }
  Timeline<Entry> timeline(const Intent& intent, const TimelineProviderContext&) const {
    return {{{Date{kTen}, intent.heading.value()}}, TimelineReloadPolicy::never()};
  }
};

// Gierig's view throws std::bad_alloc on every draw, which gives the out-of-memory path of each
// output format.
WidgetBundle troubleBundle() {
  return WidgetBundle({
      AppIntentConfiguration("Titel", "TitleConfigIntent", TitleProvider{},
                             [](const TitleEntry& entry) { return ui::Text(entry.heading); })
          .supportedFamilies({WidgetFamily::systemSmall}),
      StaticConfiguration("Gierig", ClockProvider{},
                          [](const ClockEntry&) -> ui::View { throw std::bad_alloc(); })
          .supportedFamilies({WidgetFamily::systemSmall}),
  });
}

struct Outcome {
  // -1 never comes from runHostCommand in these tests, so a default Outcome is easy to spot.
  int status = -1;
  std::string out;
  std::string err;
};

class HostCommands : public testing::Test {
 protected:
  // Runs before every test. It registers the two list intents on the process-wide registry,
  // empties both logs, and pins the time zone to GMT so "Z" times given to --now and printed dates
  // line up. It also points the config and runtime folders into the temporary folder, keeping the
  // registry and scratch containers out of the user's own.
  void SetUp() override {
    auto& registry = appintents::IntentRegistry::shared();
    registry.registerIntent<MarkItemIntent>();
    registry.registerIntent<ListConfigIntent>();
    performedItems().clear();
    performedIn().clear();
    foundation::TimeZone::setCurrent(foundation::TimeZone::gmt());
    environment.set("XDG_CONFIG_HOME", (folder.path() / "config").string());
    environment.set("XDG_RUNTIME_DIR", (folder.path() / "run").string());
  }
  // Clears any fixed clock and the pinned time zone, so neither leaks into the next test.
  void TearDown() override {
    Date::setFixedNow(std::nullopt);
    foundation::TimeZone::setCurrent(std::nullopt);
  }

  // Runs one command against the fixture's bundle and services. A test may replace either before
  // calling.
  Outcome run(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    const int status = runHostCommand(bundle, words, out, err, services);
    return {status, out.str(), err.str()};
  }

  // Adds --out pointing to dump.json. Parsing with exceptions off yields a discarded value for a
  // missing or broken file, so the expectations fail instead of the test throwing.
  nlohmann::json dump(std::vector<std::string> words) {
    const auto file = (folder.path() / "dump.json").string();
    words.insert(words.end(), {"--out", file});
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  }

  // Members are destroyed in reverse order, so the environment is restored before the temporary
  // folder it pointed at is removed.
  ScopedHostIdentity identity;
  TemporaryFolder folder;
  ScopedEnvironment environment;
  WidgetBundle bundle = testBundle();
  HostServices services;
};

/// Every text the dump shows, in drawing order.
void collectTexts(const nlohmann::json& element, std::vector<std::string>& texts) {
  // Visits a node before its children, so texts come out in stack order and the state line is
  // last. A node without kind or children counts as neither text nor parent.
  if (element.value("kind", "") == "text") texts.push_back(element.value("text", ""));
  for (const auto& child : element.value("children", nlohmann::json::array())) collectTexts(child, texts);
}

std::vector<std::string> texts(const nlohmann::json& dump) {
  std::vector<std::string> all;
  collectTexts(dump, all);
  return all;
}

// Each case traced through ListProvider with the default of 2 rows. At 10:30 the entry from 10:00
// shows 2 rows; at 11:59 the 11:00 entry shows 3. At 09:00, before every entry, the first one is
// used (2 rows). --entry 2 shows 2+2 = 4 rows, and --set rows=5 gives 5 at 10:30. --preview with
// rows=1 comes from snapshot; --placeholder gives its fixed single row.
TEST_F(HostCommands, RenderPicksTheEntryTheOptionsAskFor) {
  struct Case {
    std::vector<std::string> options;
    std::size_t rows;
    std::string state;
  };
  const Case cases[] = {
      {{"--now", "2026-03-02T10:30Z"}, 2, "Zeitleiste"},
      {{"--now", "2026-03-02T11:59Z"}, 3, "Zeitleiste"},
      {{"--now", "2026-03-02T09:00Z"}, 2, "Zeitleiste"},  // before the first entry: the first
      {{"--now", "2026-03-02T10:30Z", "--entry", "2"}, 4, "Zeitleiste"},
      {{"--set", "rows=5", "--now", "2026-03-02T10:30Z"}, 5, "Zeitleiste"},
      {{"--preview", "--set", "rows=1"}, 1, "Vorschau"},
      {{"--placeholder"}, 1, "Platzhalter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> words{"render", "Liste"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const auto shown = dump(words);
    const auto all = texts(shown);
    // Each button's label is "Zeile", so the count of that text equals the number of rows.
    EXPECT_EQ(std::count(all.begin(), all.end(), "Zeile"), static_cast<long>(c.rows));
    EXPECT_EQ(all.back(), c.state);
    EXPECT_EQ(shown["widgetKind"], "Liste");
    EXPECT_EQ(shown["family"], "systemSmall");
  }
  // The medium family is drawn 364 points wide; --scheme dark must not change the frame.
  EXPECT_EQ(dump({"render", "Liste", "--family", "systemMedium", "--scheme", "dark"})["frame"]["width"], 364);
}

// At 10:30 the first entry shows two rows, so buttons z0 and z1 span y 30 to 50 and 50 to 70.
// --print makes tap write the reloads or the opened link to standard output.
TEST_F(HostCommands, TapRunsTheButtonUnderThePointOrOpensItsLink) {
  // Rows: the link header from y 0 to 30, then the buttons 20 points high each.
  const std::vector<std::string> at{"tap", "Liste", "--now", "2026-03-02T10:30Z", "--print", "--x", "20"};
  auto tap = [&](const std::string& y) {
    auto words = at;
    words.insert(words.end(), {"--y", y});
    return run(words);
  };

  // y 55 lies in 50 to 70, the second button, so MarkItemIntent runs with item z1 and both reloads
  // are printed.
  const auto second = tap("55");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(performedItems(), std::vector<std::string>{"z1"});
  EXPECT_EQ(second.out, "Liste\n*\n");

  // y 10 lies in the header's 0 to 30 band, so its link is opened and nothing is performed.
  const auto header = tap("10");
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.out, "liste://kopf\n");

  // y 150 is below both buttons and hits no control, so the widget's own URL is opened.
  const auto below = tap("150");
  EXPECT_EQ(below.status, 0);
  EXPECT_EQ(below.out, "liste://alles\n");

  // A small widget is 170 points square, so y 171 is outside it. The request is refused with
  // status 2, and the log still holds only the earlier z1.
  const auto outside = tap("171");
  EXPECT_EQ(outside.status, kHostFailure);
  EXPECT_EQ(outside.err, "Die Stelle 20, 171 liegt außerhalb des Widgets (170 × 170 Punkte)\n");
  EXPECT_EQ(performedItems().size(), 1u);
}

TEST_F(HostCommands, ATappedPreviewActsOnlyInAScratchContainerThatIsGoneAfterwards) {
  namespace fs = std::filesystem;
  // SetUp only names the runtime folder; tests that need it create it themselves.
  ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
  const fs::path runtime = centreFolderPath();
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  // Left by a host that was killed: its process is gone, so is its scratch.
  fs::create_directories(runtime / "demo-99999999" / "Widgets");
  std::vector<fs::path> seeded;
  // The seed callback receives the scratch container and returns a text on success. It drops a
  // file inside, so removing the scratch must cope with contents.
  services.previewSeed = [&](const fs::path& container) {
    seeded.push_back(container);
    std::ofstream(container / "probe") << "x";
    return foundation::Result<std::string, foundation::FileError>(std::string("Beispieldaten"));
  };

  const std::vector<std::string> row{"tap", "Liste", "--now", "2026-03-02T10:30Z", "--x", "20", "--y", "55"};
  auto preview = row;
  preview.push_back("--preview");
  const auto tapped = run(preview);
  EXPECT_EQ(tapped.status, 0) << tapped.err;
  ASSERT_EQ(seeded.size(), 1u);
  EXPECT_EQ(seeded[0].parent_path(), runtime);
  // The scratch is named after this process's id, inside the centre folder.
  EXPECT_EQ(seeded[0].filename(), fmt::format("demo-{}", ::getpid()));
  ASSERT_EQ(performedIn().size(), 1u);
  // While a preview runs, the intent's lookup of its shared container resolves to the scratch, not
  // to the real container.
  EXPECT_EQ(performedIn()[0], seeded[0]);
  EXPECT_FALSE(fs::exists(seeded[0]));
  // After the tap, both this run's scratch and the one left by the earlier host are gone.
  EXPECT_FALSE(fs::exists(runtime / "demo-99999999"));

  // Without --preview the action reaches the real container.
  environment.set("XDG_DATA_HOME", (folder.path() / "data").string());
  EXPECT_EQ(run(row).status, 0);
  ASSERT_EQ(performedIn().size(), 2u);
  EXPECT_EQ(performedIn()[1], folder.path() / "data" / "group-containers" / "group.test");
  // The seed callback runs only for --preview.
  EXPECT_EQ(seeded.size(), 1u);
}

// The seed fails with ENOSPC. The tap must then stop before running anything and report the
// failure with status 1.
TEST_F(HostCommands, APreviewThatCannotBeCopiedRunsNothing) {
  ASSERT_EQ(::mkdir((folder.path() / "run").c_str(), 0700), 0);
  services.previewSeed = [](const std::filesystem::path&) {
    return foundation::Result<std::string, foundation::FileError>(foundation::FileError::posix(ENOSPC));
  };
  const auto tapped = run({"tap", "Liste", "--preview", "--x", "20", "--y", "55"});
  EXPECT_EQ(tapped.status, kHostRunFailure);
  EXPECT_NE(tapped.err.find("kein Platz mehr frei"), std::string::npos) << tapped.err;
  EXPECT_TRUE(performedItems().empty());
  // The scratch made for the failed seed is removed too, leaving the centre folder empty.
  EXPECT_TRUE(std::filesystem::is_empty(centreFolderPath()));
}

/// An output whose every write fails, as standard output on a full disk.
class FullDisk : public std::streambuf {
 protected:
  // Every write is refused: overflow returns eof and xsputn accepts 0 characters, so any output
  // sets the stream's badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Each of these commands writes to standard output. When that fails, each must end with status 1
// and an error message, not report success. These calls use the default services.
TEST_F(HostCommands, AResultThatCannotBeWrittenIsAFailure) {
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
    EXPECT_EQ(runHostCommand(bundle, words, out, err), kHostRunFailure);
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // the message.
    EXPECT_EQ(err.str().rfind("Die Ausgabe kann nicht geschrieben werden", 0), 0u) << err.str();
  }
}

TEST_F(HostCommands, HelpNamesTheCommandAskedAbout) {
  for (const auto& words : std::vector<std::vector<std::string>>{{"help", "render"}, {"--help", "render"}}) {
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, 0);
    // Both ways of asking for help on render must print exactly what "render --help" prints.
    EXPECT_EQ(outcome.out, run({"render", "--help"}).out);
  }
  const auto unknown = run({"help", "zeichne"});
  EXPECT_EQ(unknown.status, kHostFailure);
  EXPECT_EQ(unknown.err, "Unbekannter Befehl: zeichne („ClockWidgets --help“ zeigt die Befehle)\n");
}

TEST_F(HostCommands, PerformReportsTheReloadsItAskedFor) {
  const auto outcome = run({"perform", "MarkItemIntent", "item=z7"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // One line per reload asked for: "Liste" for the named kind, "*" for all kinds.
  EXPECT_EQ(outcome.out, "Liste\n*\n");
  EXPECT_EQ(performedItems(), std::vector<std::string>{"z7"});
}

TEST_F(HostCommands, TimelineListsEntriesAndTheReloadDate) {
  // 11:10 falls between the 11:00 and 12:00 entries, so entry 1 is the current one.
  const auto outcome = run({"timeline", "Liste", "--json", "--now", "2026-03-02T11:10Z"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto timeline = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(timeline["entries"].size(), 3u);
  EXPECT_EQ(timeline["entries"][1]["date"], "2026-03-02T11:00:00Z");
  EXPECT_EQ(timeline["entries"][1]["current"], true);
  EXPECT_EQ(timeline["entries"][0]["current"], false);
  EXPECT_EQ(timeline["reloadPolicy"], "after");
  // The reload date is kTen+1800, 10:30, printed as is even though it lies before --now.
  EXPECT_EQ(timeline["reloadDate"], "2026-03-02T10:30:00Z");

  const auto pictures = folder.path() / "bilder";
  // With --out naming a folder, each entry is drawn into its own file named kind, family and
  // index: Liste-small-0.png to Liste-small-2.png.
  ASSERT_EQ(run({"timeline", "Liste", "--out", pictures.string()}).status, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(pictures / fmt::format("Liste-small-{}.png", i)));

  // A folder name that is not UTF-8 is listed with a replacement character, not refused.
  const auto odd = run({"timeline", "Liste", "--json", "--out", (folder.path() / "b\xffx").string()});
  ASSERT_EQ(odd.status, 0) << odd.err;
  // The listed path has U+FFFD where the byte 0xFF stands in the real folder name.
  EXPECT_EQ(nlohmann::json::parse(odd.out)["entries"][0]["file"],
            (folder.path() / "b\uFFFDx" / "Liste-small-0.png").string());
}

// Every case must be refused with status 2, exactly one message line on standard error and nothing
// on standard output.
TEST_F(HostCommands, RefusesBadRequestsWithAGermanMessage) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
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
    EXPECT_EQ(outcome.status, kHostFailure);
    EXPECT_EQ(outcome.err, c.message + "\n");
    EXPECT_EQ(outcome.out, "");
  }
  // Refusal happens before any work: no file was written and no intent ran.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_TRUE(performedItems().empty());
}

TEST_F(HostCommands, EveryCommandExplainsItself) {
  // Every command's help must start with its own usage line.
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
  // Giving no command at all counts as a wrong request.
  EXPECT_EQ(run({}).status, kHostFailure);
}

TEST_F(HostCommands, HelpListsEveryOptionACommandTakesAndTheNamesToType) {
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> options;
    std::vector<std::string> names;
  };
  // The drawing options shared by render, timeline and tap; the with lambda appends them to a
  // command's own options.
  const std::vector<std::string> draw = {"--family", "--scheme", "--mode", "--set", "--now",
                                         "--preview", "--placeholder", "--entry", "--scale"};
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
      // Gives the option with an "=?" value and then --help. The value may be refused, but the
      // option name must be known to the command.
      asked.insert(asked.end(), {option + "=?", "--help"});
      EXPECT_EQ(run(asked).err.find("Unbekannte Option"), std::string::npos) << option;
    }
    // Names to type appear on their own line, indented two spaces.
    for (const auto& name : c.names) EXPECT_NE(help.out.find("\n  " + name + "\n"), std::string::npos) << name;
  }
  EXPECT_NE(run({"perform", "--help"}).out.find("\n  MarkItemIntent\n"), std::string::npos);
  // Configuration intents are not offered as actions to perform.
  EXPECT_EQ(run({"perform", "--help"}).out.find("\n  ListConfigIntent\n"), std::string::npos);
}

TEST_F(HostCommands, CommandLineManners) {
  // With both display variables unset, add and edit without their options have no window to open
  // and must be refused.
  environment.set("DISPLAY", std::nullopt);
  environment.set("WAYLAND_DISPLAY", std::nullopt);
  const auto missing = folder.path() / "fehlt";
  const auto damaged = folder.path() / "kaputt";
  std::filesystem::create_directories(damaged / "clock-widgets");
  // A registry cut off mid-JSON, used by cases that point the config home at it.
  std::ofstream(damaged / "clock-widgets" / "installed.json") << "[{";
  struct Case {
    std::string name;
    std::vector<std::string> words;
    int status;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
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
      {"add without a display", {"add"}, 2, "", "Angaben fehlen (Aufruf: ClockWidgets add ART"},
      {"edit without a display", {"edit", "k1"}, 2, "", "edit ohne --family oder --set öffnet ein Fenster"},
      {"edit unknown id", {"edit", "k1", "--family", "small"}, 2, "", "Kein platziertes Widget mit der Kennung k1\n"},
      {"edit without id", {"edit", "--family", "small"}, 2, "", "Angaben fehlen (Aufruf: ClockWidgets edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scope per case, so the config home set for one case is restored before the next.
    ScopedEnvironment scoped;
    if (c.configHome) scoped.set("XDG_CONFIG_HOME", *c.configHome);
    const auto outcome = run(c.words);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out.rfind(c.out, 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
    // Holds for every case: an error message appears exactly when the status is not 0.
    EXPECT_EQ(outcome.status != 0, !outcome.err.empty());
  }
  // A failed write must not create the folder that was missing.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(HostCommands, EditChangesSizeAndNamedSettingsOnly) {
  const auto added = run({"add", "Liste", "--family", "small", "--set", "rows=4"});
  ASSERT_EQ(added.status, 0) << added.err;
  // add prints the new widget's id followed by a newline; the newline is cut off.
  const std::string id = added.out.substr(0, added.out.size() - 1);
  // Reads the first placed widget as installed --json lists it.
  auto stored = [&] { return nlohmann::json::parse(run({"installed", "--json"}).out).at(0); };

  struct Step {
    std::vector<std::string> options;
    int status;
    std::string family;
    std::string rows;
  };
  const Step steps[] = {
      {{"--family", "medium"}, 0, "systemMedium", "4"},
      {{"--set", "rows=7"}, 0, "systemMedium", "7"},
      // Refused changes leave the widget as it was.
      {{"--family", "large"}, 2, "systemMedium", "7"},
      {{"--set", "rows=viele"}, 2, "systemMedium", "7"},
      {{"--set", "spalten=1"}, 2, "systemMedium", "7"},
      {{"--family", "small", "--set", "rows=1"}, 0, "systemSmall", "1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::PrintToString(step.options));
    std::vector<std::string> words{"edit", id};
    words.insert(words.end(), step.options.begin(), step.options.end());
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, step.status) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const auto widget = stored();
    EXPECT_EQ(widget["id"], id);
    EXPECT_EQ(widget["family"], step.family);
    // Settings are stored as the strings that were given, so rows is "4", not 4.
    EXPECT_EQ(widget["configuration"], (nlohmann::json{{"rows", step.rows}}));
  }
}

TEST_F(HostCommands, AddedWidgetsKeepTheirCheckedConfiguration) {
  const auto added = run({"add", "Liste", "--family", "medium", "--set", "rows=4"});
  ASSERT_EQ(added.status, 0) << added.err;
  const std::string id = added.out.substr(0, added.out.size() - 1);

  const auto listed = nlohmann::json::parse(run({"installed", "--json"}).out);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], id);
  EXPECT_EQ(listed[0]["family"], "systemMedium");
  // The stored configuration is the checked --set value, kept as a string.
  EXPECT_EQ(listed[0]["configuration"], (nlohmann::json{{"rows", "4"}}));

  // Liste has no large size, so that add is refused with status 2 and the registry keeps one
  // widget.
  EXPECT_EQ(run({"add", "Liste", "--family", "large"}).status, kHostFailure);
  EXPECT_EQ(run({"remove", id}).status, 0);
  EXPECT_EQ(run({"installed"}).out, "Keine Widgets platziert\n");
}

TEST_F(HostCommands, TextSettingsThatAreNotUTF8AreShownReplaced) {
  appintents::IntentRegistry::shared().registerIntent<TitleConfigIntent>();
  bundle = troubleBundle();
  for (const char* source : {"--preview", "--placeholder"}) {
    SCOPED_TRACE(source);
    // 0xFF 0xFE is not valid UTF-8. The preview draws the set heading with each byte replaced by
    // U+FFFD, while the placeholder shows its fixed "-".
    const auto shown = dump({"render", "Titel", source, "--set", "heading=\xff\xfe"});
    const std::string expected = std::string(source) == "--preview" ? "\uFFFD\uFFFD" : "-";
    EXPECT_EQ(texts(shown), std::vector<std::string>{expected});
  }
}

TEST_F(HostCommands, RunningOutOfMemoryWhileDrawingIsAReportedFailure) {
  bundle = troubleBundle();
  for (const char* ending : {".png", ".json", ".svg"}) {
    SCOPED_TRACE(ending);
    const auto file = folder.path() / (std::string("gierig") + ending);
    const auto outcome = run({"render", "Gierig", "--out", file.string()});
    EXPECT_EQ(outcome.status, kHostRunFailure);
    // For every format the same message appears, status is 1 and no output file is left.
    EXPECT_EQ(outcome.err, "Gierig konnte nicht gezeichnet werden: nicht genug Speicher\n");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(HostCommands, AFileThatCannotBeWrittenWholeIsAFailureAndLeavesNothing) {
  // A file size limit stands in for a full disk: writes beyond it fail (with EFBIG).
  const auto out = folder.path() / "bilder";
  std::filesystem::create_directories(out);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of the signal ending the
  // test process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 512 bytes is the size cap set here; each of the three drawings must fail against it.
  small.rlim_cur = 512;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<Outcome> outcomes;
  for (const char* name : {"uhr.pdf", "uhr.svg", "uhr.png"}) {
    outcomes.push_back(run({"render", "Uhr", "--out", (out / name).string()}));
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].status, kHostRunFailure);
    EXPECT_TRUE(outcomes[i].err.ends_with(" kann nicht geschrieben werden: die Datei wäre zu groß\n"))
        << outcomes[i].err;
  }
  // Neither a partial output file nor a temporary file may remain.
  EXPECT_TRUE(std::filesystem::is_empty(out));  // neither a torn file nor a temporary one
}

TEST_F(HostCommands, InstalledShowsPlantedEscapeSequencesVisibly) {
  const auto registry = folder.path() / "config" / "clock-widgets" / "installed.json";
  std::filesystem::create_directories(registry.parent_path());
  // A registry written by hand whose id and kind contain control characters.
  std::ofstream(registry) << R"([{"id":"a\u001b[2J","kind":"Liste\u009b31m","family":"small","configuration":{}}])";
  const auto outcome = run({"installed"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "a\\u001B[2J  Liste\\u009B31m  small  {}\n");
}

}  // namespace
}  // namespace widgetkit
