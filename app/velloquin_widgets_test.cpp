// The extension's commands, run as a desktop or a terminal would run them.
#include <functional>
#include <gtest/gtest.h>

#include "app/extension_under_test.hpp"
#include "platform/foundation/file_lock.hpp"

namespace velloquin {
namespace {

using namespace extension_testing;
using namespace std::chrono_literals;
using nlohmann::json;

// Runs `widgets --json` and compares each listed widget by position with the table, so the order
// of the six entries is checked as well as their content.
TEST_F(Extension, ListsTheSixWidgetsInBundleOrder) {
  const auto outcome = run({"widgets", "--json"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto widgets = json::parse(outcome.out);
  struct Expected {
    const char* kind;
    const char* name;
    std::size_t families;
    // nullptr converts to a JSON null, the value expected under configurationIntent for widgets
    // without a configuration intent.
    json intent;
  };
  const Expected expected[] = {
      {"VelloquinHeute", "Mein Tag", 4, nullptr},
      {"VelloquinToDos", "ToDos", 3, "TodoConfigIntent"},
      {"VelloquinWeiter", "Weiterarbeiten", 3, nullptr},
      {"VelloquinKalender", "Kalender", 4, "CalendarConfigIntent"},
      {"VelloquinProjekte", "Projekte", 3, "ProjectConfigIntent"},
      {"VelloquinLernen", "Lernkarten", 3, "LearnConfigIntent"},
  };
  // Asserted, not expected, so the loop never indexes past the six-entry table when the list is
  // longer.
  ASSERT_EQ(widgets.size(), std::size(expected));
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(expected[i].kind);
    EXPECT_EQ(widgets[i]["kind"], expected[i].kind);
    EXPECT_EQ(widgets[i]["displayName"], expected[i].name);
    EXPECT_EQ(widgets[i]["families"].size(), expected[i].families);
    // Every widget lists systemSmall first, whatever number of families it has.
    EXPECT_EQ(widgets[i]["families"][0], "systemSmall");
    EXPECT_EQ(widgets[i]["configurationIntent"], expected[i].intent);
    EXPECT_EQ(widgets[i]["contentMarginsDisabled"], true);
    EXPECT_FALSE(widgets[i]["description"].get<std::string>().empty());
  }
  // Index 1 is VelloquinToDos; its first parameter is filter with the default heute, the first
  // value the refusal message further down allows.
  EXPECT_EQ(widgets[1]["parameters"][0]["name"], "filter");
  EXPECT_EQ(widgets[1]["parameters"][0]["default"], "heute");
}

TEST_F(Extension, RendersAnEntryAsLayoutDumpAndPicture) {
  // The layout dump goes to a .json path and is parsed; the pictures below go to a .png path and
  // are measured.
  const auto dumpFile = home.path() / "todos.json";
  ASSERT_EQ(run({"render", "VelloquinToDos", "--family", "medium", "--set", "filter=woche", "--now", kNow, "--out",
                 dumpFile.string()})
                .status,
            0);
  const auto dump = json::parse(readAll(dumpFile));
  EXPECT_EQ(dump["widgetKind"], "VelloquinToDos");
  EXPECT_EQ(dump["family"], "systemMedium");
  // The frame of the whole medium widget starts at the origin of the dump's coordinates.
  EXPECT_EQ(dump["frame"], (json{{"x", 0}, {"y", 0}, {"width", 364}, {"height", 170}}));
  // No snapshot in the temporary home: the widget says how to connect and why it can't read.
  EXPECT_NE(dump.dump().find("\"text\":\"Velloquin öffnen\""), std::string::npos);
  // Both texts are searched in the serialised dump, so they may sit anywhere in the layout tree.
  EXPECT_NE(dump.dump().find("Datei nicht lesbar (NSPOSIXErrorDomain 2)"), std::string::npos);

  struct Case {
    std::vector<std::string> options;
    std::pair<int, int> size;
  };
  // Each case adds options to a VelloquinHeute render and names the PNG width and height it must
  // yield; --preview, --placeholder and --entry 3 change content only and keep the plain render's
  // 340×340.
  const Case cases[] = {
      {{}, {340, 340}},
      {{"--family", "extraLarge", "--scheme", "dark"}, {1528, 764}},
      {{"--family", "systemLarge", "--scale", "1", "--mode", "accented"}, {364, 382}},
      {{"--preview"}, {340, 340}},
      {{"--placeholder"}, {340, 340}},
      {{"--entry", "3"}, {340, 340}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    // Every case overwrites the same file, so pngSize reads the current case's picture.
    const auto picture = home.path() / "heute.png";
    std::vector<std::string> args{"render", "VelloquinHeute", "--now", kNow, "--out", picture.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto outcome = run(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(pngSize(picture), c.size);
  }
}

TEST_F(Extension, TimelineShowsEntryDatesAndTheReloadPolicy) {
  const auto outcome = run({"timeline", "VelloquinHeute", "--json", "--now", kNow});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto timeline = json::parse(outcome.out);
  EXPECT_EQ(timeline["now"], "2026-03-02T10:15:00+01:00");
  // The first two entries are 15 minutes apart; sixteen entries at that step run from 10:15 to
  // 14:00, the reloadDate given with the atEnd policy.
  ASSERT_EQ(timeline["entries"].size(), 16u);
  EXPECT_EQ(timeline["entries"][0]["date"], "2026-03-02T10:15:00+01:00");
  // Only the entry at the requested time is marked current.
  EXPECT_EQ(timeline["entries"][0]["current"], true);
  EXPECT_EQ(timeline["entries"][1]["date"], "2026-03-02T10:30:00+01:00");
  EXPECT_EQ(timeline["reloadPolicy"], "atEnd");
  EXPECT_EQ(timeline["reloadDate"], "2026-03-02T14:00:00+01:00");
}

TEST_F(Extension, PerformRunsAnActionAndNamesTheKindsItReloads) {
  const auto outcome = run({"perform", "ToggleTaskIntent", "taskId=t1", "done=true", "--now", kNow});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // perform prints the reloaded kinds one per line; a set makes the check independent of their
  // order and of further kinds.
  std::set<std::string> kinds;
  std::istringstream lines(outcome.out);
  for (std::string line; std::getline(lines, line);) kinds.insert(line);
  EXPECT_TRUE(kinds.count("VelloquinToDos"));
  EXPECT_TRUE(kinds.count("VelloquinHeute"));

  // The action is queued for the organiser, stamped with the fixed clock.
  std::vector<std::string> actions;
  for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen")) {
    actions.push_back(file.path().filename().string());
  }
  ASSERT_EQ(actions.size(), 1u);
  // rfind at position 0 is a prefix test: the file name starts with kNow in milliseconds since the
  // epoch, then a dash.
  EXPECT_EQ(actions[0].rfind("1772442900000-", 0), 0u) << actions[0];
}


// Writes kTapSnapshot so there is a due task and a card; each case draws, taps the centre of the
// button carrying its intent, and draws again with the same command.
TEST_F(Extension, TapsTickADueRowAndTurnACardInPlace) {
  fs::create_directories(widgetsFolder());
  std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;

  struct Case {
    std::string kind;
    std::string intent;
    std::string before;  // shown before the tap, not after (or the other way round)
    bool shownAfter;
  };
  const Case cases[] = {
      {"VelloquinHeute", "ToggleTaskIntent", "Protokoll abgeben", false},
      {"VelloquinLernen", "RevealCardIntent", "Den mittleren Wert.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto dumpFile = home.path() / (c.kind + ".json");
    const std::vector<std::string> draw = {"render", c.kind, "--family", "medium", "--now", kNow, "--out",
                                           dumpFile.string()};
    ASSERT_EQ(run(draw).status, 0);
    const json before = json::parse(readAll(dumpFile));
    // For VelloquinHeute the task title is present before the tap and gone after; for
    // VelloquinLernen the answer is absent before and present after.
    EXPECT_EQ(before.dump().find(c.before) != std::string::npos, !c.shownAfter);
    const json* button = findIntent(before, c.intent);
    ASSERT_NE(button, nullptr);
    const auto& f = (*button)["frame"];
    // The tap point is the centre of the button's frame, e.g. x 16 with width 100 gives 66.
    const double x = f["x"].get<double>() + f["width"].get<double>() / 2;
    const double y = f["y"].get<double>() + f["height"].get<double>() / 2;

    // Same kind, family and clock as the drawing, so the coordinates refer to the layout just
    // dumped.
    const auto tap = run({"tap", c.kind, "--family", "medium", "--now", kNow, "--x", std::to_string(x), "--y",
                          std::to_string(y)});
    ASSERT_EQ(tap.status, 0) << tap.err;

    ASSERT_EQ(run(draw).status, 0);
    const json after = json::parse(readAll(dumpFile));
    EXPECT_EQ(after.dump().find(c.before) != std::string::npos, c.shownAfter);
  }

  // The tick went to the organiser's queue and the overlay; turning a card queues nothing.
  std::vector<std::string> actions;
  // Collects every queued action from both cases; only the tick from VelloquinHeute may be there.
  for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen")) actions.push_back(readAll(file.path()));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(json::parse(actions[0])["type"], "task.toggle");
  EXPECT_EQ(json::parse(actions[0])["taskId"], "t1");
  // The overlay holds the ticked task's new value and the id of the revealed card, k1.
  const json state = json::parse(readAll(widgetsFolder() / "widget-state.json"));
  EXPECT_EQ(state["tasks"]["t1"]["value"], true);
  EXPECT_EQ(state["reveal"], "k1");
}

// Each case puts something unusable where the Aktionen queue folder belongs, then checks that tap
// and perform both fail with status 1, leave the task due and write nowhere.
TEST_F(Extension, AnActionThatCannotBeWrittenFailsAndChangesNothing) {
  const fs::path elsewhere = home.path() / "anderswo";
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string reason;
  };
  const Case cases[] = {
      {"a link in place of the queue", [&] { fs::create_directory_symlink(elsewhere, widgetsFolder() / "Aktionen"); },
       "ist ein Verweis und wird nicht benutzt"},
      {"a file in place of the queue", [&] { std::ofstream(widgetsFolder() / "Aktionen") << "x"; },
       "ein Teil des Pfads ist kein Ordner"},
  };
  const auto dumpFile = home.path() / "heute.json";
  const std::vector<std::string> draw = {"render", "VelloquinHeute", "--family", "medium", "--now", kNow, "--out",
                                         dumpFile.string()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt each round so the link or file planted by the previous case does not remain.
    fs::remove_all(widgetsFolder());
    fs::remove_all(elsewhere);
    fs::create_directories(widgetsFolder());
    fs::create_directories(elsewhere);
    std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;
    // Planted after the snapshot, so drawing still works and only writing an action meets the
    // obstacle.
    c.plant();
    ASSERT_EQ(run(draw).status, 0);
    const json laidOut = json::parse(readAll(dumpFile));
    const json* button = findIntent(laidOut, "ToggleTaskIntent");
    ASSERT_NE(button, nullptr);
    const auto& f = (*button)["frame"];
    const auto tap = run({"tap", "VelloquinHeute", "--family", "medium", "--now", kNow, "--x",
                          std::to_string(f["x"].get<double>() + f["width"].get<double>() / 2), "--y",
                          std::to_string(f["y"].get<double>() + f["height"].get<double>() / 2)});
    EXPECT_EQ(tap.status, 1);
    EXPECT_EQ(tap.out, "");
    EXPECT_EQ(tap.err.rfind("Die Aktion wurde nicht gespeichert: ", 0), 0u) << tap.err;
    // The message starts with the common prefix and carries the case's own reason.
    EXPECT_NE(tap.err.find(c.reason), std::string::npos) << tap.err;

    // perform runs without --now and must print exactly the tap's message, so that text depends on
    // neither the command nor the clock.
    const auto perform = run({"perform", "ToggleTaskIntent", "taskId=t1", "done=true"});
    EXPECT_EQ(perform.status, 1);
    EXPECT_EQ(perform.err, tap.err);

    // Still due, as before: neither an overlay entry nor a file anywhere else.
    ASSERT_EQ(run(draw).status, 0);
    EXPECT_NE(readAll(dumpFile).find("Protokoll abgeben"), std::string::npos);
    // No overlay file was created, and the link target stays empty, so nothing was written through
    // the link.
    EXPECT_FALSE(fs::exists(widgetsFolder() / "widget-state.json"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
}

TEST_F(Extension, AnswersPickListsAndResolvesIds) {
  const auto notes = run({"choices", "NoteEntity"});
  ASSERT_EQ(notes.status, 0) << notes.err;
  // Output lines are an id, a tab and a title; NoteEntity gives four lines, the first for @recent.
  EXPECT_EQ(notes.out.rfind("@recent\tZuletzt bearbeitet", 0), 0u) << notes.out;
  EXPECT_EQ(std::count(notes.out.begin(), notes.out.end(), '\n'), 4);

  // Without a snapshot the lists drawn from it are empty; a stored id still resolves to a
  // stand-in, except a fixed note entry this build does not know.
  const auto decks = run({"choices", "DeckEntity"});
  EXPECT_EQ(decks.status, 0);
  EXPECT_EQ(decks.out, "");
  // Without a snapshot d1 still resolves, printed with d1 as its title as well.
  EXPECT_EQ(run({"resolve", "DeckEntity", "d1"}).out, "d1\td1\n");
  // The ids found are still listed; the one without even a stand-in is named on standard error.
  const auto missing = run({"resolve", "NoteEntity", "@daily", "@morgen"});
  // Status 1 when any id stays unresolved, while the resolved ones are still printed on standard
  // output.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out.rfind("@daily\tTagesnotiz", 0), 0u) << missing.out;
  EXPECT_EQ(missing.err, "Nicht gefunden: @morgen\n");

  const auto pinned = run({"resolve", "NoteEntity", "@daily"});
  EXPECT_EQ(pinned.status, 0);
  EXPECT_EQ(pinned.out.rfind("@daily\tTagesnotiz", 0), 0u) << pinned.out;
}

TEST_F(Extension, PlacesListsAndRemovesWidgets) {
  const auto added = run({"add", "VelloquinLernen", "--family", "large"});
  ASSERT_EQ(added.status, 0) << added.err;
  // The id is the output without its final newline.
  const std::string id = added.out.substr(0, added.out.size() - 1);
  // 36 characters of upper-case hex digits and dashes, the length of a textual UUID.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F-]{36}"))) << id;

  // The control tool reads the same registry.
  EXPECT_EQ(run({"installed"}, VELLOQUIN_WIDGETS_TOOL).out, "[{\"family\":\"systemLarge\",\"kind\":\"VelloquinLernen\"}]");
  const auto listed = run({"installed"});
  // Columns are id, kind and short family separated by two spaces, then the settings as JSON, {}
  // here.
  EXPECT_EQ(listed.out, id + "  VelloquinLernen  large  {}\n");

  EXPECT_EQ(run({"remove", id}).status, 0);
  EXPECT_EQ(run({"installed", "--json"}).out, "[]\n");
  const auto again = run({"remove", id});
  // Removing an id that is no longer placed counts as a bad request, status 2, not as a failure.
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "Kein platziertes Widget mit der Kennung " + id + "\n");
}

// Each request is refused with status 2 and exactly its German message plus a newline on standard
// error.
TEST_F(Extension, RefusesBadRequestsInGermanWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string out = (home.path() / "x.png").string();
  const Case cases[] = {
      {{"render", "VelloquinNotiz", "--out", out},
       "Unbekannte Widget-Art: VelloquinNotiz (bekannt: VelloquinHeute, VelloquinToDos, VelloquinWeiter, "
       "VelloquinKalender, VelloquinProjekte, VelloquinLernen)"},
      {{"render", "VelloquinLernen", "--family", "extraLarge", "--out", out},
       "VelloquinLernen gibt es nicht in der Größe extraLarge (nur small, medium, large)"},
      {{"render", "VelloquinToDos", "--set", "filter=morgen", "--out", out},
       "Ungültiger Wert für filter: „morgen“ (erwartet: heute, woche, alle oder wichtig)"},
      {{"render", "VelloquinWeiter", "--set", "filter=heute", "--out", out}, "VelloquinWeiter hat keine Einstellungen"},
      {{"perform", "DeleteEverythingIntent"}, "Unbekannte Aktion: DeleteEverythingIntent"},
      {{"choices", "Schrank"}, "Unbekannter Eintragstyp: Schrank"},
      {{"gallery", "--family", "small"}, "Unbekannte Option für gallery: --family"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto outcome = run(c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, c.message + "\n");
  }
  // None of the refused renders created the output file.
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(Extension, NothingFromAnArgumentReachesTheTerminalRaw) {
  // Said by the program, by its window program (before it needs the display it is
  // given) and by the tool.
  std::erase_if(env, [](const std::string& entry) {
    // Inherited display variables are dropped and DISPLAY is set to :999, so no display from the
    // test's own session reaches the window program.
    return entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
  });
  env.push_back("DISPLAY=:999");
  const std::string planted = "a\xff\x1b]2;X\ab";
  const std::string shown = "a\uFFFD\\u001B]2;X\\u0007b";
  struct Case {
    std::vector<std::string> args;
    std::string program;
  };
  const Case cases[] = {
      {{"render", planted, "--out", (home.path() / "x.png").string()}, VELLOQUIN_WIDGETS_PROGRAM},
      {{"edit", planted}, VELLOQUIN_WIDGETS_PROGRAM},
      {{"reload", planted}, VELLOQUIN_WIDGETS_TOOL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto outcome = run(c.args, c.program);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(shown), std::string::npos) << outcome.err;
    // Neither raw byte may remain anywhere in the message.
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(outcome.err.find('\xff'), std::string::npos);
  }
}

TEST_F(Extension, GalleryDrawsEveryWidgetFamilySchemeAndModeFromTheSample) {
  const auto folder = home.path() / "gallery";
  const auto outcome = run({"gallery", "--preview", "--now", kNow, "--out", folder.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // --preview draws from the sample, so no snapshot is created in the shared folder.
  EXPECT_FALSE(fs::exists(widgetsFolder() / "snapshot.json"));

  const std::string index = readAll(folder / "index.html");
  const std::map<std::string, std::vector<std::string>> families = {
      {"VelloquinHeute", {"small", "medium", "large", "extraLarge"}},
      {"VelloquinToDos", {"small", "medium", "large"}},
      {"VelloquinWeiter", {"small", "medium", "large"}},
      {"VelloquinKalender", {"small", "medium", "large", "extraLarge"}},
      {"VelloquinProjekte", {"small", "medium", "large"}},
      {"VelloquinLernen", {"small", "medium", "large"}},
  };
  std::size_t pictures = 0;
  // The map iterates kinds alphabetically, which is enough for counting; bundle order is checked
  // on the index below.
  for (const auto& [kind, sizes] : families) {
    for (const auto& family : sizes) {
      for (const char* scheme : {"light", "dark"}) {
        for (const char* mode : {"full", "accented"}) {
          // e.g. VelloquinLernen-large-dark-accented.png.
          const std::string name = kind + "-" + family + "-" + scheme + "-" + mode + ".png";
          SCOPED_TRACE(name);
          EXPECT_NE(pngSize(folder / name).first, 0);
          EXPECT_NE(index.find("src=\"" + name + "\""), std::string::npos);
          ++pictures;
        }
      }
    }
  }
  // 20 families times two schemes times two modes give 80 pictures; with index.html the folder
  // must hold exactly 81 entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), static_cast<long>(pictures + 1));
  // Grouped by widget in bundle order.
  EXPECT_LT(index.find("id=\"VelloquinHeute\""), index.find("id=\"VelloquinToDos\""));
  EXPECT_LT(index.find("id=\"VelloquinProjekte\""), index.find("id=\"VelloquinLernen\""));
}

TEST_F(Extension, ResultsThatCannotBeWrittenEndWithStatusOne) {
  // `help render` and `timeline VelloquinToDos` stay unquoted in the script, so the shell passes
  // each as two arguments.
  for (const std::string command : {"widgets", "--version", "--help", "help render", "timeline VelloquinToDos"}) {
    SCOPED_TRACE(command);
    // sh -c gets the program path as $0; exec makes the shell's status the program's own, and
    // standard output goes to /dev/full, where every write fails.
    const auto outcome = run({"-c", "exec \"$0\" " + command + " >/dev/full", VELLOQUIN_WIDGETS_PROGRAM}, "/bin/sh");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind("Die Ausgabe kann nicht geschrieben werden", 0), 0u) << outcome.err;
  }
}

// Another process holds the overlay's lock while a tap or a perform runs. Signalled once
// its action file stands, the command still writes the overlay entry, then ends by the
// signal; a holder that never lets go fails it, naming the lock, with the action saved.
TEST_F(Extension, AnActionUnderWayIsFinishedOnASignalAndAHungLockFailsIt) {
  fs::create_directories(widgetsFolder());
  std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;
  const auto dumpFile = home.path() / "heute.json";
  ASSERT_EQ(run({"render", "VelloquinHeute", "--family", "medium", "--now", kNow, "--out", dumpFile.string()}).status, 0);
  const json laidOut = json::parse(readAll(dumpFile));
  const json* button = findIntent(laidOut, "ToggleTaskIntent");
  ASSERT_NE(button, nullptr);
  const auto& f = (*button)["frame"];
  // Both commands tick t1: tap through the button's centre, perform by name.
  const std::vector<std::string> tap = {"tap", "VelloquinHeute", "--family", "medium", "--now", kNow, "--x",
                                        std::to_string(f["x"].get<double>() + f["width"].get<double>() / 2), "--y",
                                        std::to_string(f["y"].get<double>() + f["height"].get<double>() / 2)};
  const std::vector<std::string> perform = {"perform", "ToggleTaskIntent", "taskId=t1", "done=true"};
  const fs::path queue = widgetsFolder() / "Aktionen";
  // The overlay's lock file, which the holder below takes in this process.
  const fs::path lockFile = widgetsFolder() / "widget-state.lock";

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int signal;  // 0: the lock is never let go
  };
  const Case cases[] = {
      {"perform, SIGTERM", perform, SIGTERM},
      {"tap, SIGINT", tap, SIGINT},
      {"perform, a hung holder", perform, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no queue and no overlay, so the first .json file seen belongs to this
    // case's child.
    fs::remove_all(queue);
    fs::remove(widgetsFolder() / "widget-state.json");
    // Taken before the child starts, so the command always finds the lock held; the optional lets
    // reset() release it at a chosen moment.
    auto holder = std::make_optional<foundation::FileLock>(lockFile);
    ASSERT_TRUE(holder->held());
    Child child(VELLOQUIN_WIDGETS_PROGRAM, c.args, env);
    ASSERT_TRUE(child.started());
    std::string action;
    if (c.signal != 0) {
      // The action file stands; the command now waits for the lock.
      for (const auto deadline = std::chrono::steady_clock::now() + 60s;
           action.empty() && std::chrono::steady_clock::now() < deadline;) {
        std::error_code missing;
        // The error_code overload turns a queue folder not yet created into an empty round instead
        // of an exception.
        for (const auto& file : fs::directory_iterator(queue, missing)) {
          // Only a .json file counts as the written action.
          if (file.path().extension() == ".json") action = file.path().filename();
        }
        // Polls every 2 ms, for at most 60 s.
        if (action.empty()) std::this_thread::sleep_for(2ms);
      }
      ASSERT_FALSE(action.empty()) << "no action file";
      // The signal arrives while the lock is still held; releasing it afterwards lets the command
      // write the overlay before ending.
      child.signal(c.signal);
      holder.reset();
      // -1 is the result this test expects from Child::wait for a child ended by a signal, as the
      // message says.
      EXPECT_EQ(child.wait(), -1) << "ended by the signal: " << child.err;
      // Parsed with exceptions off, so a missing or broken overlay yields a non-object instead of
      // a throw.
      const json state = json::parse(readAll(widgetsFolder() / "widget-state.json"), nullptr, false);
      ASSERT_TRUE(state.is_object()) << "no overlay written";
      EXPECT_EQ(state["tasks"]["t1"]["value"], true);
      // The overlay entry's action field must be part of the queued file name; value() gives ?
      // when the field is absent.
      EXPECT_NE(action.find(state["tasks"]["t1"].value("action", "?")), std::string::npos) << action;
    } else {
      // With the lock never released, the command gives up and ends with status 1.
      EXPECT_EQ(child.wait(), 1);
      EXPECT_EQ(child.err, "Widget-Zustand nicht geändert: Sperrdatei seit 3 s von einem anderen Prozess belegt: " +
                               lockFile.string() +
                               ". Die Aktion ist gespeichert; das Widget zeigt sie, sobald die App sie übernommen "
                               "hat.\n");
      // Exactly one action file stays in the queue.
      EXPECT_EQ(std::distance(fs::directory_iterator(queue), fs::directory_iterator()), 1);
      EXPECT_FALSE(fs::exists(widgetsFolder() / "widget-state.json"));
    }
  }
}

}  // namespace
}  // namespace velloquin
