// Runs the built VelloquinWidgets (and velloquin-widgets) in temporary XDG folders with
// the clock and zone fixed, as a desktop would run them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cairo.h>
#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include "platform/widgetkit/reload_channel.hpp"
#include "platform/widgetkit/test_environment.hpp"

extern char** environ;

namespace velloquin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using widgetkit::testing_support::TemporaryFolder;

// Every run gets this as --now, so entry dates, the timeline and the names of queued actions come
// out the same on each run.
const std::string kNow = "2026-03-02T10:15";

// Filled by Extension::run from Child::wait; status is the exit code, or -1 when the child ended
// by a signal.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the file whole in binary; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Width and height of a PNG, from its header.
std::pair<int, int> pngSize(const fs::path& path) {
  const std::string bytes = readAll(path);
  // Fewer than 24 bytes or a missing eight-byte PNG signature give 0 by 0, which the checks read
  // as no picture.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  // Four bytes from offset at as a big-endian number; for example bytes 00 00 05 F8 give 1528.
  auto number = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // The IHDR chunk always comes first in a PNG, so the width sits at offset 16 and the height at
  // 20.
  return {number(16), number(20)};
}

/// A child process with its standard output and error read through pipes.
class Child {
 public:
  // The program path comes first as argv[0]; argv and envp point into argText and env, which
  // outlive the spawn call.
  Child(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the read ends out of the child; the dup2 copies on descriptors 1 and 2 stay
    // open across exec.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // posix_spawn takes a path, not a name to search for, so program must be a full path; the
    // child gets only envp, none of this process's own environment.
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    // Closing the parent's write ends next lets the read ends reach end of file once the child's
    // copies close; otherwise reads would wait on a writer that never finishes.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
  }
  // No copies: the destructor closes the pipes and kills the process, which two owners would each
  // try to do.
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    // A child that was never waited for is killed and reaped here, so no process outlives a failed
    // test.
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void signal(int number) { ::kill(pid_, number); }

  /// Reads what is there until `done` is true for the output so far or `patience` runs out.
  bool readUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds patience) {
    // done sees only standard output; error output is gathered alongside so the child cannot stall
    // on a full error pipe.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done(out)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // Checked each round, so a poll cut short still honours the overall deadline.
      if (left <= 0ms) return false;
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      // A timeout or an interruption goes back to the deadline check rather than failing.
      if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
      // Each ready pipe is read once per round; when neither yields data, as after both reach end
      // of file, the output is complete and the last verdict stands.
      if (!drain(fds[0], out_, out) && !drain(fds[1], err_, err)) return done(out);
    }
    return true;
  }

  /// Waits for the end and reads everything left; the exit status, or -1 for a signal.
  int wait() {
    readUntil([](const std::string&) { return false; }, 0ms);
    char buffer[4096];
    // Blocking reads to end of file collect what is left; they finish once every write end of each
    // pipe is closed.
    for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the status read is that of this child.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit gives a code; a death by signal, as after SIGKILL, is recorded as -1, and
    // status_ being set keeps the destructor from killing again.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
  }

  std::string out;
  std::string err;

 private:
  // Reads one chunk from a ready pipe; false when the pipe was not ready or is at end of file,
  // which is how readUntil learns the child is done.
  static bool drain(const pollfd& fd, int descriptor, std::string& into) {
    if (!(fd.revents & (POLLIN | POLLHUP))) return false;
    char buffer[4096];
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  // Set by wait; empty means the process may still be running.
  std::optional<int> status_;
};

class Extension : public testing::Test {
 protected:
  // The run folder is made with mode 0700 before the environment is built; the host's reload
  // socket lives below it.
  void SetUp() override {
    ASSERT_FALSE(home.path().empty());
    ASSERT_EQ(::mkdir((home.path() / "run").c_str(), 0700), 0);
    // Every child gets exactly this list as its environment, built from the temporary home, so the
    // programs touch only that home.
    env = widgetkit::testing_support::environmentInside(home.path());
  }

  // Runs a program to its end and returns its exit status and both outputs; the default is the
  // widgets program named by the build.
  Outcome run(const std::vector<std::string>& args, const std::string& program = VELLOQUIN_WIDGETS_PROGRAM) {
    Child child(program, args, env);
    EXPECT_TRUE(child.started());
    const int status = child.wait();
    return {status, child.out, child.err};
  }

  // Where the extension keeps its shared data: the snapshot, the queued actions and the tap
  // overlay.
  fs::path widgetsFolder() const { return home.path() / "data" / "group-containers" / "group.velloquin" / "Widgets"; }
  // The host's reload socket; the host removes it on a clean end, which several tests check.
  fs::path socket() const { return home.path() / "run" / "velloquin-widgets" / "centre.sock"; }

  TemporaryFolder home;
  std::vector<std::string> env;
};

TEST_F(Extension, ListsTheSixWidgetsInBundleOrder) {
  // --json gives an array with one object per widget kind.
  const auto outcome = run({"widgets", "--json"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto widgets = json::parse(outcome.out);
  struct Expected {
    const char* kind;
    const char* name;
    std::size_t families;
    json intent;
  };
  // In bundle order; a null intent means the kind has no configuration intent, and json compares
  // it with the null in the listing.
  const Expected expected[] = {
      {"VelloquinHeute", "Mein Tag", 4, nullptr},
      {"VelloquinToDos", "ToDos", 3, "TodoConfigIntent"},
      {"VelloquinWeiter", "Weiterarbeiten", 3, nullptr},
      {"VelloquinKalender", "Kalender", 4, "CalendarConfigIntent"},
      {"VelloquinProjekte", "Projekte", 3, "ProjectConfigIntent"},
      {"VelloquinLernen", "Lernkarten", 3, "LearnConfigIntent"},
  };
  ASSERT_EQ(widgets.size(), std::size(expected));
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(expected[i].kind);
    EXPECT_EQ(widgets[i]["kind"], expected[i].kind);
    EXPECT_EQ(widgets[i]["displayName"], expected[i].name);
    EXPECT_EQ(widgets[i]["families"].size(), expected[i].families);
    // The families list starts with the small size for every kind.
    EXPECT_EQ(widgets[i]["families"][0], "systemSmall");
    EXPECT_EQ(widgets[i]["configurationIntent"], expected[i].intent);
    EXPECT_EQ(widgets[i]["contentMarginsDisabled"], true);
    EXPECT_FALSE(widgets[i]["description"].get<std::string>().empty());
  }
  EXPECT_EQ(widgets[1]["parameters"][0]["name"], "filter");
  EXPECT_EQ(widgets[1]["parameters"][0]["default"], "heute");
}

TEST_F(Extension, RendersAnEntryAsLayoutDumpAndPicture) {
  const auto dumpFile = home.path() / "todos.json";
  ASSERT_EQ(run({"render", "VelloquinToDos", "--family", "medium", "--set", "filter=woche", "--now", kNow, "--out",
                 dumpFile.string()})
                .status,
            0);
  const auto dump = json::parse(readAll(dumpFile));
  EXPECT_EQ(dump["widgetKind"], "VelloquinToDos");
  EXPECT_EQ(dump["family"], "systemMedium");
  // The medium frame is 364 by 170; the live host later draws this family at 728 by 340 pixels,
  // twice the frame.
  EXPECT_EQ(dump["frame"], (json{{"x", 0}, {"y", 0}, {"width", 364}, {"height", 170}}));
  // No snapshot in the temporary home: the widget says how to connect and why it can't read.
  EXPECT_NE(dump.dump().find("\"text\":\"Velloquin öffnen\""), std::string::npos);
  EXPECT_NE(dump.dump().find("Datei nicht lesbar (NSPOSIXErrorDomain 2)"), std::string::npos);

  struct Case {
    std::vector<std::string> options;
    std::pair<int, int> size;
  };
  // Only the large case passes --scale 1; preview, placeholder and a later entry keep the default
  // small size.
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
    // Every case writes the same file, so each size check reads the picture of its own run.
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
  // Times carry their zone offset; the first of the 16 entries sits at the given clock and is the
  // current one.
  EXPECT_EQ(timeline["now"], "2026-03-02T10:15:00+01:00");
  ASSERT_EQ(timeline["entries"].size(), 16u);
  EXPECT_EQ(timeline["entries"][0]["date"], "2026-03-02T10:15:00+01:00");
  EXPECT_EQ(timeline["entries"][0]["current"], true);
  EXPECT_EQ(timeline["entries"][1]["date"], "2026-03-02T10:30:00+01:00");
  EXPECT_EQ(timeline["reloadPolicy"], "atEnd");
  EXPECT_EQ(timeline["reloadDate"], "2026-03-02T14:00:00+01:00");
}

TEST_F(Extension, PerformRunsAnActionAndNamesTheKindsItReloads) {
  // Arguments after the intent name are its parameters as name=value pairs.
  const auto outcome = run({"perform", "ToggleTaskIntent", "taskId=t1", "done=true", "--now", kNow});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::set<std::string> kinds;
  std::istringstream lines(outcome.out);
  // Each output line names one kind to reload; the set ignores order and repeats.
  for (std::string line; std::getline(lines, line);) kinds.insert(line);
  EXPECT_TRUE(kinds.count("VelloquinToDos"));
  EXPECT_TRUE(kinds.count("VelloquinHeute"));

  // The action is queued for the organiser, stamped with the fixed clock.
  std::vector<std::string> actions;
  for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen")) {
    actions.push_back(file.path().filename().string());
  }
  ASSERT_EQ(actions.size(), 1u);
  // rfind from position 0 is a prefix test: the file name starts with the fixed clock as a number
  // and a dash.
  EXPECT_EQ(actions[0].rfind("1772442900000-", 0), 0u) << actions[0];
}

/// The first element of a layout dump, depth first, whose intent has the given type.
const json* findIntent(const json& element, const std::string& type) {
  // The element itself is checked before its children, so the first match in document order wins;
  // nullptr when no element carries that intent type.
  if (element.contains("intent") && element["intent"]["type"] == type) return &element;
  if (element.contains("children")) {
    for (const auto& child : element["children"]) {
      if (const json* found = findIntent(child, type)) return found;
    }
  }
  return nullptr;
}

// One task due today in the plan and one question card due now, written as the organiser would.
constexpr const char* kTapSnapshot = R"({
  "v": 1, "generatedAt": 1772442000000,
  "tasks": [{"id": "t1", "title": "Protokoll abgeben", "done": false, "due": "2026-03-02"}],
  "today": {"date": "2026-03-02", "from": "09:00", "to": "17:00", "items": [],
            "due": [{"id": "t1", "title": "Protokoll abgeben", "late": false}]},
  "learn": {"cards": [{"id": "k1", "deck": "Statistik", "type": "qa", "front": "Was misst der Median?",
                       "back": "Den mittleren Wert.", "due": 1772442000000, "isNew": false}]}
})";

TEST_F(Extension, TapsTickADueRowAndTurnACardInPlace) {
  fs::create_directories(widgetsFolder());
  // The snapshot is written before any run, so every render and tap in the loop reads the same
  // data.
  std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;

  struct Case {
    std::string kind;
    std::string intent;
    std::string before;  // shown before the tap, not after (or the other way round)
    bool shownAfter;
  };
  // Ticking the due row takes its title out of the Heute widget; turning the card brings its back
  // into view in the Lernen widget.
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
    // Before the tap the text is present exactly when it should be gone afterwards; shownAfter
    // flips both checks.
    EXPECT_EQ(before.dump().find(c.before) != std::string::npos, !c.shownAfter);
    const json* button = findIntent(before, c.intent);
    ASSERT_NE(button, nullptr);
    const auto& f = (*button)["frame"];
    // The tap goes to the centre of the button's frame from the dump, drawn with the same family
    // and clock, so it lands on that button.
    const double x = f["x"].get<double>() + f["width"].get<double>() / 2;
    const double y = f["y"].get<double>() + f["height"].get<double>() / 2;

    // Each tap is a separate process, so its effect has to persist in the shared folder for the
    // next render to see it.
    const auto tap = run({"tap", c.kind, "--family", "medium", "--now", kNow, "--x", std::to_string(x), "--y",
                          std::to_string(y)});
    ASSERT_EQ(tap.status, 0) << tap.err;

    ASSERT_EQ(run(draw).status, 0);
    const json after = json::parse(readAll(dumpFile));
    EXPECT_EQ(after.dump().find(c.before) != std::string::npos, c.shownAfter);
  }

  // The tick went to the organiser's queue and the overlay; turning a card queues nothing.
  std::vector<std::string> actions;
  // One file after both taps: the tick queued one action, the card turn none.
  for (const auto& file : fs::directory_iterator(widgetsFolder() / "Aktionen")) actions.push_back(readAll(file.path()));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(json::parse(actions[0])["type"], "task.toggle");
  EXPECT_EQ(json::parse(actions[0])["taskId"], "t1");
  // The overlay records t1 as done and k1 as the revealed card, which the later renders read back.
  const json state = json::parse(readAll(widgetsFolder() / "widget-state.json"));
  EXPECT_EQ(state["tasks"]["t1"]["value"], true);
  EXPECT_EQ(state["reveal"], "k1");
}

TEST_F(Extension, AnswersPickListsAndResolvesIds) {
  // NoteEntity choices are listed even without a snapshot: four lines, the first the recent-notes
  // entry, each an id and a title split by a tab.
  const auto notes = run({"choices", "NoteEntity"});
  ASSERT_EQ(notes.status, 0) << notes.err;
  EXPECT_EQ(notes.out.rfind("@recent\tZuletzt bearbeitet", 0), 0u) << notes.out;
  EXPECT_EQ(std::count(notes.out.begin(), notes.out.end(), '\n'), 4);

  // Without a snapshot the lists drawn from it are empty; a stored id still resolves to a
  // stand-in, except a fixed note entry this build does not know.
  const auto decks = run({"choices", "DeckEntity"});
  EXPECT_EQ(decks.status, 0);
  EXPECT_EQ(decks.out, "");
  // A stored deck id resolves to itself as its title, since no snapshot names it.
  EXPECT_EQ(run({"resolve", "DeckEntity", "d1"}).out, "d1\td1\n");
  // The ids found are still listed; the one without even a stand-in is named on standard error.
  const auto missing = run({"resolve", "NoteEntity", "@daily", "@morgen"});
  // Status 1 when any id is unknown, yet the ids found are still printed.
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
  // add prints the new id followed by one newline, which substr drops.
  const std::string id = added.out.substr(0, added.out.size() - 1);
  // 36 characters of uppercase hex digits and dashes, the text shape of a UUID.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F-]{36}"))) << id;

  // The control tool reads the same registry.
  EXPECT_EQ(run({"installed"}, VELLOQUIN_WIDGETS_TOOL).out, "[{\"family\":\"systemLarge\",\"kind\":\"VelloquinLernen\"}]");
  const auto listed = run({"installed"});
  // The extension's own listing is plain text: id, kind, family and an empty settings object,
  // separated by two spaces.
  EXPECT_EQ(listed.out, id + "  VelloquinLernen  large  {}\n");

  EXPECT_EQ(run({"remove", id}).status, 0);
  EXPECT_EQ(run({"installed", "--json"}).out, "[]\n");
  const auto again = run({"remove", id});
  // Removing an id that is already gone is a usage error with status 2, like the other bad
  // requests.
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "Kein platziertes Widget mit der Kennung " + id + "\n");
}

TEST_F(Extension, RefusesBadRequestsInGermanWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // One shared output path; none of the refused renders may create it.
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
    // Each refusal exits with 2 and prints exactly its message and a newline on standard error.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, c.message + "\n");
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(Extension, GalleryDrawsEveryWidgetFamilySchemeAndModeFromTheSample) {
  const auto folder = home.path() / "gallery";
  // --preview draws from the sample data; the check below shows it writes no snapshot to the
  // shared folder.
  const auto outcome = run({"gallery", "--preview", "--now", kNow, "--out", folder.string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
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
  // Counted as the loops go: 20 family entries across six kinds, times two schemes and two modes,
  // give 80 pictures.
  std::size_t pictures = 0;
  // std::map visits kinds in key order, not bundle order; the bundle order is checked through the
  // index instead.
  for (const auto& [kind, sizes] : families) {
    for (const auto& family : sizes) {
      for (const char* scheme : {"light", "dark"}) {
        for (const char* mode : {"full", "accented"}) {
          const std::string name = kind + "-" + family + "-" + scheme + "-" + mode + ".png";
          SCOPED_TRACE(name);
          EXPECT_NE(pngSize(folder / name).first, 0);
          EXPECT_NE(index.find("src=\"" + name + "\""), std::string::npos);
          ++pictures;
        }
      }
    }
  }
  // 80 pictures plus index.html make 81 folder entries; any extra file fails here.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), static_cast<long>(pictures + 1));
  // Grouped by widget in bundle order.
  EXPECT_LT(index.find("id=\"VelloquinHeute\""), index.find("id=\"VelloquinToDos\""));
  EXPECT_LT(index.find("id=\"VelloquinProjekte\""), index.find("id=\"VelloquinLernen\""));
}

TEST_F(Extension, LiveHostRedrawsOnReloadRequestsAndEndsOnSigterm) {
  const auto todos = run({"add", "VelloquinToDos", "--family", "medium"});
  const auto learn = run({"add", "VelloquinLernen", "--family", "small"});
  ASSERT_EQ(todos.status, 0);
  ASSERT_EQ(learn.status, 0);
  // Each id is the output of add without its newline.
  const std::string todoId = todos.out.substr(0, todos.out.size() - 1);
  const std::string learnId = learn.out.substr(0, learn.out.size() - 1);
  const auto pictures = home.path() / "pictures";

  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"host", "--out", pictures.string(), "--now", kNow}, env);
  ASSERT_TRUE(host.started());
  // drawn(id) gives a counter of how often the host logged that widget as drawn; each redraw adds
  // one.
  const auto drawn = [](const std::string& id) {
    return [id](const std::string& log) {
      std::size_t count = 0;
      for (auto at = log.find(id + ") gezeichnet"); at != std::string::npos; at = log.find(id + ") gezeichnet", at + 1)) {
        ++count;
      }
      return count;
    };
  };
  // Both widgets must be drawn exactly once at start before any reload is sent.
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(todoId)(log) == 1 && drawn(learnId)(log) == 1; },
                             10s))
      << host.out << host.err;
  // A medium widget comes out as 728 by 340 pixels, a small one as 340 square.
  EXPECT_EQ(pngSize(pictures / (todoId + ".png")), (std::pair{728, 340}));
  EXPECT_EQ(pngSize(pictures / (learnId + ".png")), (std::pair{340, 340}));

  // The tool's request for one kind redraws that widget within a second, and only it.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(run({"reload", "VelloquinToDos"}, VELLOQUIN_WIDGETS_TOOL).status, 0);
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(todoId)(log) == 2; }, 5s)) << host.out;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s + 400ms);  // the tool itself waits 0.4 s
  // The Lernen widget was not asked for and must still have a single drawing.
  EXPECT_EQ(drawn(learnId)(host.out), 1u);

  // A widget placed while the host runs shows up with the request `add` sends.
  const auto later = run({"add", "VelloquinWeiter", "--family", "large"});
  const std::string laterId = later.out.substr(0, later.out.size() - 1);
  // The new widget's first drawing shows the host learned of it without a restart.
  ASSERT_TRUE(host.readUntil([&](const std::string& log) { return drawn(laterId)(log) == 1; }, 5s)) << host.out;

  host.signal(SIGTERM);
  // SIGTERM must end the host with status 0, its farewell line and the socket removed.
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
}

TEST_F(Extension, OnlyOneHostListensAtATime) {
  // The test holds the socket itself, so a host started now finds it taken.
  widgetkit::ReloadListener::Opened first = widgetkit::ReloadListener::open(socket());
  ASSERT_TRUE(first.listener) << first.error;
  // A sound request that cannot be carried out: a failure at run time, not a usage error.
  const auto second = run({"host", "--out", (home.path() / "pictures").string()});
  // Status 1 marks a run-time failure, kept apart from the usage errors that exit with 2.
  EXPECT_EQ(second.status, 1);
  EXPECT_FALSE(second.err.empty());
}

// ---- the on-screen host, under a private Xvfb

/// Pixels of a PNG as 0xAARRGGBB (premultiplied, as Cairo keeps them); empty when unreadable.
struct Picture {
  int width = 0, height = 0;
  // Row-major, width times height pixels, with no row padding.
  std::vector<std::uint32_t> pixels;
};

Picture readPicture(const fs::path& path) {
  Picture picture;
  // On a read failure Cairo returns a surface in an error state, so the status is checked and the
  // surface is destroyed in both cases.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // Flushed before the pixel data is read directly.
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y) {
      // Rows lie stride bytes apart, which may exceed width times four, so pixels are copied row
      // by row.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

/// The share of pixels whose colour differs by more than `tolerance` in a channel, the
/// reference laid over black (a window without a compositor shows its clear corners so).
double differingShare(const Picture& shot, const Picture& reference, int tolerance = 24) {
  // A size mismatch or an empty shot counts as entirely different, so showsSoon keeps trying.
  if (shot.width != reference.width || shot.height != reference.height || shot.pixels.empty()) return 1;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out, and with premultiplied
    // pixels a clear reference pixel already has black channels.
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>((shot.pixels[i] >> shift) & 0xff);
      const int b = static_cast<int>((reference.pixels[i] >> shift) & 0xff);
      // One channel beyond the tolerance marks the pixel; for example red 200 against 230 differs
      // by 30, above 24.
      if (std::abs(a - b) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(shot.pixels.size());
}

class OnScreen : public Extension {
 protected:
  void SetUp() override {
    Extension::SetUp();
    // -displayfd: the server picks a free display itself and names it on standard output.
    server = std::make_unique<Child>("/usr/bin/Xvfb",
                                     std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x800x24",
                                                              "-nolisten", "tcp", "-noreset"},
                                     env);
    // -displayfd 1 makes Xvfb write its display number to its standard output, our pipe; a newline
    // means the number is complete. Without a working Xvfb the test is skipped, not failed.
    if (!server->started() || !server->readUntil([](const std::string& out) { return out.find('\n') != std::string::npos; }, 10s)) {
      server.reset();
      GTEST_SKIP() << "Xvfb lässt sich hier nicht starten";
    }
    // The display name is a colon followed by that number.
    display = ":" + server->out.substr(0, server->out.find('\n'));
    // A stub opener first in PATH records the one argument it gets.
    const auto bin = home.path() / "bin";
    fs::create_directories(bin);
    // The stub appends each argument on its own line to a file in the home, and exits with 3 once
    // a marker file exists, so a test can make opening fail.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/geoeffnet\"\n"
                                       "test -e \"$HOME/kein-programm\" && exit 3\nexit 0\n";
    // Owner-only read, write and execute, enough for the host to run it.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    for (auto& entry : env) {
      // The stub's folder goes in front of PATH so it is found before any installed opener.
      if (entry.rfind("PATH=", 0) == 0) entry = "PATH=" + bin.string() + ":" + entry.substr(5);
    }
    // Inherited display and session-bus settings are dropped, so the host reaches only the private
    // display and no session bus unless a test adds one.
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) {
                               return e.rfind("DISPLAY=", 0) == 0 || e.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                                      e.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0;
                             }),
              env.end());
    env.push_back("DISPLAY=" + display);
  }
  void TearDown() override {
    if (server) {
      // Only when a server is still held; a test that ends it itself resets the pointer first.
      server->signal(SIGTERM);
      server->wait();
    }
  }

  /// Runs an X tool on the private display; its standard output without the last newline.
  std::string x(const std::vector<std::string>& args) {
    // args.front() is the program and the rest are its arguments; it runs with the test
    // environment, so on the private display.
    const auto outcome = run(std::vector<std::string>(args.begin() + 1, args.end()), args.front());
    EXPECT_EQ(outcome.status, 0) << args.front() << ": " << outcome.err;
    std::string out = outcome.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  Picture screenshot(const std::string& window, const std::string& name) {
    const auto file = home.path() / (name + ".png");
    // The import tool captures that window's contents into a PNG in the home.
    x({"/usr/bin/import", "-window", window, file.string()});
    return readPicture(file);
  }

  Picture offline(const std::vector<std::string>& args, const std::string& name) {
    const auto file = home.path() / (name + ".png");
    std::vector<std::string> all = args;
    // --scale 1 makes the offline picture match the on-screen window pixel for pixel.
    all.insert(all.end(), {"--now", kNow, "--scale", "1", "--out", file.string()});
    EXPECT_EQ(run(all).status, 0);
    return readPicture(file);
  }

  /// Waits until the window's screenshot matches `reference`.
  bool showsSoon(const std::string& window, const Picture& reference, const std::string& name) {
    // Up to 40 tries a tenth of a second apart, about four seconds plus capture time; under 1
    // percent of differing pixels counts as a match.
    for (int attempt = 0; attempt < 40; ++attempt) {
      if (differingShare(screenshot(window, name), reference) < 0.01) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::unique_ptr<Child> server;
  std::string display;
};

TEST_F(OnScreen, DesktopShowsClicksOpensLinksAndEndsOnSigterm) {
  fs::create_directories(widgetsFolder());
  // The host reads the same snapshot as the offline renders, so screen and offline pictures can be
  // compared.
  std::ofstream(widgetsFolder() / "snapshot.json") << kTapSnapshot;
  const auto today = run({"add", "VelloquinHeute", "--family", "medium"});
  const auto learn = run({"add", "VelloquinLernen", "--family", "small"});
  ASSERT_EQ(today.status, 0);
  ASSERT_EQ(learn.status, 0);
  const std::string todayId = today.out.substr(0, today.out.size() - 1);
  // Four more small widgets bring the count to six, which the host names in its log.
  for (const char* kind : {"VelloquinToDos", "VelloquinWeiter", "VelloquinKalender", "VelloquinProjekte"}) {
    ASSERT_EQ(run({"add", kind, "--family", "small"}).status, 0);
  }

  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"desktop", "--now", kNow, "--scheme", "light"}, env);
  ASSERT_TRUE(host.started());
  ASSERT_TRUE(host.readUntil([](const std::string& log) { return log.find("6 Widgets") != std::string::npos; }, 10s))
      << host.out << host.err;
  // --sync waits until a window with the widget's id in its name exists; its window id comes back
  // on standard output.
  const std::string window = x({"/usr/bin/xdotool", "search", "--sync", "--name", todayId});
  ASSERT_FALSE(window.empty());

  // On screen as in the offline picture of the same entry.
  const std::vector<std::string> drawToday = {"render", "VelloquinHeute", "--family", "medium"};
  const Picture before = offline(drawToday, "heute-vorher");
  // The screen must match an offline picture drawn with the same clock and family.
  EXPECT_TRUE(showsSoon(window, before, "schirm-vorher"));
  // Six widgets on screen stay within 60 MB.
  const std::string status = readAll("/proc/" + std::to_string(host.pid()) + "/status");
  const auto rss = status.find("VmRSS:");
  ASSERT_NE(rss, std::string::npos);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory alone is larger
  // VmRSS is given in kB, so 60 times 1024 kB is 60 MB; stol skips the spaces after the label.
  EXPECT_LE(std::stol(status.substr(rss + 6)), 60 * 1024) << status.substr(rss, 30);
#endif
  // The desktop host keeps its window positions in the config folder of the home.
  EXPECT_EQ(fs::exists(home.path() / "config" / "velloquin-widgets" / "positions.json"), true);

  // A click on the tick circle runs the intent: queued for the organiser, and the row
  // is gone once the widget reloads.
  const auto dump = home.path() / "heute.json";
  std::vector<std::string> drawDump = drawToday;
  drawDump.insert(drawDump.end(), {"--now", kNow, "--out", dump.string()});
  ASSERT_EQ(run(drawDump).status, 0);
  const json laidOut = json::parse(readAll(dump));
  const json* tick = findIntent(laidOut, "ToggleTaskIntent");
  ASSERT_NE(tick, nullptr);
  const auto& f = (*tick)["frame"];
  const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
  // Coordinates are truncated to whole pixels; the window is named, so they count from its corner.
  x({"/usr/bin/xdotool", "mousemove", "--window", window, at(f["x"].get<double>() + f["width"].get<double>() / 2),
     at(f["y"].get<double>() + f["height"].get<double>() / 2), "click", "1"});
  const Picture after = offline(drawToday, "heute-nachher");
  // Both pictures read the shared state, so the offline render after the click already shows the
  // tick; if it did not, comparing the screen with it would prove nothing.
  ASSERT_GT(differingShare(before, after), 0.001);  // the offline picture saw the tick too
  EXPECT_TRUE(showsSoon(window, after, "schirm-nachher"));
  EXPECT_TRUE(fs::exists(widgetsFolder() / "Aktionen"));

  // A click beside every button follows the widget's link: one argument to the opener.
  x({"/usr/bin/xdotool", "mousemove", "--window", window, "350", "160", "click", "1"});
  // The stub writes its file from another process; this waits up to five seconds for it to appear.
  for (int i = 0; i < 50 && !fs::exists(home.path() / "geoeffnet"); ++i) std::this_thread::sleep_for(100ms);
  // Exactly one line: the link reached the opener as a single argument.
  EXPECT_EQ(readAll(home.path() / "geoeffnet"), "velloquin://kalender?datum=2026-03-02\n");
  // Nothing handles it: the user is told, in German.
  std::ofstream(home.path() / "kein-programm") << "";
  // With the marker file present the stub exits with 3, and the host must report the failed
  // opening.
  x({"/usr/bin/xdotool", "mousemove", "--window", window, "350", "160", "click", "1"});
  // done ignores the standard output and watches host.err, which readUntil fills as it reads.
  host.readUntil([&](const std::string&) { return host.err.find("konnte nicht geöffnet werden") != std::string::npos; },
                 5s);
  EXPECT_NE(host.err.find("Der Link velloquin://kalender?datum=2026-03-02 konnte nicht geöffnet werden"),
            std::string::npos)
      << host.err;

  host.signal(SIGTERM);
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
}

/// The desktop portal's appearance setting on a private bus, answered from a thread of
/// the test; `set` changes it and tells listeners, as a desktop does when the user
/// switches to dark.
class FakePortal {
 public:
  // The constructor returns once the serving thread has finished its setup, or after ten seconds.
  explicit FakePortal(const std::string& address) : address_(address) {
    thread_ = std::thread([this] { serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, 10s, [this] { return started_; });
  }
  ~FakePortal() {
    // Quitting the loop lets serve return; join then waits for its cleanup.
    if (loop_) g_main_loop_quit(loop_);
    thread_.join();
  }
  // True once the name request got a reply; clients reach this object by that name.
  bool owned() const { return owned_; }

  void set(guint32 value) {
    // Stored first, so a Read prompted by the signal already returns the new value.
    value_ = value;
    // Sent with no destination, so any listener on the bus hears the appearance namespace, key and
    // new value.
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.Settings", "SettingChanged",
                                  g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                                                g_variant_new_uint32(value)),
                                  nullptr);
    // Flushed so the signal has left before set returns.
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  }

 private:
  static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                     GDBusMethodInvocation* invocation, gpointer self) {
    // Only Read is answered; any other method gets the standard unknown-method error.
    if (g_strcmp0(method, "Read") != 0) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", "");
      return;
    }
    const guint32 value = static_cast<FakePortal*>(self)->value_;
    // The value is wrapped in a variant inside the (v) reply, the nesting a Read reply carries.
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(value))));
  }

  void serve() {
    // A fresh context pushed as this thread's default, so the connection's calls and callbacks run
    // on this thread's loop, not the test's.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    // Connects as a client to the private bus's address and takes part as a message-bus
    // connection.
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (connection_) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
          "<node><interface name='org.freedesktop.portal.Settings'>"
          "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
          "<arg type='v' direction='out'/></method>"
          "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
          "</interface></node>",
          nullptr);
      // Static because the connection keeps a pointer to the table; this is passed as user data
      // for onCall.
      static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection_, "/org/freedesktop/portal/desktop", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      // Claims the portal's well-known name with flags 0, so clients asking for the portal reach
      // this object.
      GVariant* reply = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (reply) {
        owned_ = true;
        g_variant_unref(reply);
      }
    }
    // The loop exists before started_ is set, so once the constructor has seen the start the
    // destructor can quit it.
    loop_ = g_main_loop_new(context, FALSE);
    {
      std::lock_guard lock(mutex_);
      started_ = true;
    }
    ready_.notify_all();
    // Runs until the destructor quits the loop; the cleanup after it happens on this thread.
    g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    if (connection_) g_object_unref(connection_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::string address_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  std::atomic<bool> owned_{false};
  std::atomic<guint32> value_{0};
  GDBusConnection* connection_ = nullptr;
  GMainLoop* loop_ = nullptr;
};

TEST_F(OnScreen, DesktopFollowsTheSwitchToDarkAndEndsWithTheSession) {
  // --print-address=1 writes the bus address to standard output; --nofork keeps the daemon in the
  // foreground so Child can end it.
  Child bus("/usr/bin/dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"}, env);
  if (!bus.started() || !bus.readUntil([](const std::string& out) { return out.find('\n') != std::string::npos; }, 10s)) {
    GTEST_SKIP() << "kein dbus-daemon für einen eigenen Sitzungsbus";
  }
  const std::string address = bus.out.substr(0, bus.out.find('\n'));
  FakePortal portal(address);
  // The host must find the portal under its name, or the switch could not reach it.
  ASSERT_TRUE(portal.owned());
  // Added after SetUp removed any inherited bus, so the host reaches only this private one.
  env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);

  const auto learn = run({"add", "VelloquinLernen", "--family", "small"});
  ASSERT_EQ(learn.status, 0);
  const std::string learnId = learn.out.substr(0, learn.out.size() - 1);
  // No --scheme here: the host must take its scheme from the portal.
  Child host(VELLOQUIN_WIDGETS_PROGRAM, {"desktop", "--now", kNow}, env);
  ASSERT_TRUE(host.readUntil([](const std::string& log) { return log.find("1 Widgets") != std::string::npos; }, 10s))
      << host.out << host.err;
  const std::string window = x({"/usr/bin/xdotool", "search", "--sync", "--name", learnId});

  const std::vector<std::string> drawLearn = {"render", "VelloquinLernen", "--family", "small"};
  const Picture light = offline(drawLearn, "hell");
  EXPECT_TRUE(showsSoon(window, light, "schirm-hell"));
  // Value 1 is the appearance standard's prefer-dark setting.
  portal.set(1);
  std::vector<std::string> drawDark = drawLearn;
  drawDark.insert(drawDark.end(), {"--scheme", "dark"});
  const Picture dark = offline(drawDark, "dunkel");
  // More than half the pixels must change, so a match with the dark picture cannot also be a match
  // with the light one.
  ASSERT_GT(differingShare(light, dark), 0.5);
  EXPECT_TRUE(showsSoon(window, dark, "schirm-dunkel"));

  // The display goes away with the session: a clean end all the same.
  server->signal(SIGTERM);
  server->wait();
  // Reset so TearDown does not signal a server that is already gone.
  server.reset();
  // Losing the display must end the host with status 0, its farewell line and no socket left.
  EXPECT_EQ(host.wait(), 0) << host.err;
  EXPECT_NE(host.out.find("Host beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket()));
  bus.signal(SIGTERM);
  bus.wait();
}

}  // namespace
}  // namespace velloquin
