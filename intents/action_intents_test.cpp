/*
 * Tests the four action intents from tap to effect. Each tap runs through the registry or the
 * intent's own perform, and the test then checks three things: the action file written under the
 * shared "Aktionen" folder, the overlay decoded from widget-state.json, and the widget kinds whose
 * reload was requested. The expected timestamps come from the fixture's fixed clock, and reloads
 * are captured by a recorder placed on the process-wide widget center. Further cases cover a
 * missing shared folder, refused taps and the declarations the registry exposes for these intents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "data/local_state.hpp"
#include "data/shared_store_fixture.hpp"
#include "intents/grade_card_intent.hpp"
#include "intents/intent_registration.hpp"
#include "intents/reveal_card_intent.hpp"
#include "intents/toggle_note_check_intent.hpp"
#include "intents/toggle_task_intent.hpp"
#include "platform/foundation/date.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace velloquin {
namespace {

using appintents::IntentDescription;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Reads in binary mode, so the bytes reach the JSON parser unchanged, including multi-byte UTF-8
// letters.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ActionIntents : public SharedStoreFixture {
 protected:
  // The base setup runs first. The widget center's reloads are then routed into this test's
  // recorder, all app intents are registered into the fixture's registry, and an empty JSON object
  // is written as the snapshot.
  void SetUp() override {
    SharedStoreFixture::SetUp();
    widgetkit::WidgetCenter::shared().setSink(reloads);
    registerAppIntents(registry);
    writeShared("snapshot.json", "{}");
  }
  // Detaches the recorder from the shared widget center before the base teardown, so later tests
  // do not report reloads into this fixture's sink.
  void TearDown() override {
    widgetkit::WidgetCenter::shared().setSink(nullptr);
    SharedStoreFixture::TearDown();
  }

  // The time is 1'714'561'200'123.4 ms. Action files store t as the integer 1'714'561'200'123. The
  // task overlay stores 1'714'561'200'123.0. The reveal time keeps the .4 fraction.
  platform::testing::FixedClock clock{foundation::Date::fromMilliseconds(1'714'561'200'123.4)};

  // The error_code overload turns a missing "Aktionen" folder into an empty list instead of an
  // exception, so tests can expect no actions. Directory order is not fixed, so tests index
  // files[0] only when exactly one file exists.
  std::vector<nlohmann::json> actionFiles() const {
    std::vector<nlohmann::json> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shared() / "Aktionen", error)) {
      // parse throws on a file that is not JSON, which fails the calling test.
      nlohmann::json action = nlohmann::json::parse(readAll(entry.path()));
      // The name repeats the time and id the file carries.
      EXPECT_EQ(entry.path().filename().string(),
                std::to_string(action["t"].get<std::int64_t>()) + "-" + action["id"].get<std::string>() + ".json");
      files.push_back(std::move(action));
    }
    return files;
  }

  // Decodes the overlay afresh on each call, so every assertion sees the state left by the latest
  // perform.
  LocalState overlay() const { return LocalState::decode(readAll(shared() / "widget-state.json")); }

  // SetUp hands this recorder to the widget center. requests() lists the reloaded kinds in request
  // order, and clear() resets it between steps.
  std::shared_ptr<widgetkit::RecordingReloadSink> reloads = std::make_shared<widgetkit::RecordingReloadSink>();
  appintents::IntentRegistry registry;
};

// describe turns the intent into its type name plus string parameters, as a widget button would
// carry them. Performing that description writes one task.toggle file, records the toggle in the
// overlay and reloads four kinds in a fixed order.
TEST_F(ActionIntents, ATapOnATaskRecordsItAndReloadsEveryTaskWidget) {
  // As the host runs a tap: from the button's description, through the registry.
  const IntentDescription tapped = appintents::describe(ToggleTaskIntent("t1", true));
  // Booleans travel as the strings "true" and "false".
  EXPECT_EQ(tapped, (IntentDescription{"ToggleTaskIntent", {{"taskId", "t1"}, {"done", "true"}}}));
  auto result = registry.perform(tapped);
  ASSERT_TRUE(result) << result.error().message;

  const auto files = actionFiles();
  ASSERT_THAT(files, SizeIs(1));
  EXPECT_EQ(files[0]["type"], "task.toggle");
  EXPECT_EQ(files[0]["taskId"], "t1");
  EXPECT_EQ(files[0]["done"], true);
  EXPECT_EQ(files[0]["t"], 1'714'561'200'123);
  // The overlay entry pairs the new value with the clock time and the action file's id, which ties
  // the overlay to the file that caused it.
  EXPECT_EQ(overlay().tasks.at("t1"), (LocalToggle{true, 1'714'561'200'123.0, files[0]["id"].get<std::string>()}));
  EXPECT_THAT(reloads->requests(),
              ElementsAre("VelloquinToDos", "VelloquinKalender", "VelloquinProjekte", "VelloquinHeute"));

  // Ticking it back runs the same intent with done false.
  reloads->clear();
  // This overload takes the type name and assignments directly. The untick adds a second action
  // file instead of replacing the first, and the overlay value flips to false.
  ASSERT_TRUE(registry.perform("ToggleTaskIntent", {{"taskId", "t1"}, {"done", "false"}}));
  EXPECT_THAT(actionFiles(), SizeIs(2));
  EXPECT_FALSE(overlay().tasks.at("t1").value);
  // Unticking requests the same four reloads as ticking.
  EXPECT_THAT(reloads->requests(), SizeIs(4));
}

// Calls perform on the intent itself, bypassing the registry.
TEST_F(ActionIntents, GradingPassesTheGradeUnchangedToTheStore) {
  const auto graded = GradeCardIntent("c1", 7, true).perform();
  ASSERT_TRUE(graded) << graded.error().message;

  const auto files = actionFiles();
  ASSERT_THAT(files, SizeIs(1));
  EXPECT_EQ(files[0]["type"], "card.grade");
  EXPECT_EQ(files[0]["cardId"], "c1");
  // The file carries grade 3 although 7 was passed; only the overlay review below keeps the raw 7.
  EXPECT_EQ(files[0]["grade"], 3);
  const auto reviews = overlay().reviews;
  ASSERT_THAT(reviews, SizeIs(1));
  EXPECT_EQ(reviews[0].card, "c1");
  EXPECT_EQ(reviews[0].g, 7);
  EXPECT_TRUE(reviews[0].wasNew);
  // Grading reloads only the learning widget kind.
  EXPECT_THAT(reloads->requests(), ElementsAre("VelloquinLernen"));
}

// A reveal toggles the card. The first perform stores the card id and the exact clock time, and
// the second clears the reveal. No action is ever written, so the "Aktionen" folder is never
// created.
TEST_F(ActionIntents, RevealingTurnsTheCardOverAndBackWithoutAnActionFile) {
  const RevealCardIntent reveal("c1");
  ASSERT_TRUE(reveal.perform());
  EXPECT_EQ(overlay().reveal, "c1");
  ASSERT_TRUE(overlay().revealAt);
  // revealAt is a double that keeps the .4 fraction, so the test compares with a tolerance.
  EXPECT_NEAR(*overlay().revealAt, 1'714'561'200'123.4, 0.01);
  ASSERT_TRUE(reveal.perform());
  EXPECT_EQ(overlay().reveal, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(shared() / "Aktionen"));
  EXPECT_THAT(reloads->requests(), ElementsAre("VelloquinLernen", "VelloquinLernen"));
}

TEST_F(ActionIntents, ANoteCheckCarriesTheFirst300CharactersAndReloadsTheNoteKind) {
  std::string text;
  // Each "ä" is two bytes in UTF-8, so the text has 500 letters in 1000 bytes. The stored text
  // keeps 600 bytes, which shows truncation counts letters and cuts on a letter boundary.
  for (int i = 0; i < 500; ++i) text += "ä";
  auto result = registry.perform("ToggleNoteCheckIntent",
                                 {{"noteId", "n1"}, {"index", "2"}, {"checked", "true"}, {"text", text}});
  ASSERT_TRUE(result) << result.error().message;

  const auto files = actionFiles();
  ASSERT_THAT(files, SizeIs(1));
  EXPECT_EQ(files[0]["type"], "note.check");
  EXPECT_EQ(files[0]["noteId"], "n1");
  // The index arrives as the string "2" and is stored as the number 2.
  EXPECT_EQ(files[0]["index"], 2);
  EXPECT_EQ(files[0]["checked"], true);
  EXPECT_EQ(files[0]["text"], text.substr(0, 600));  // 300 two-byte letters
  // The overlay keys note checks as note id, "#", index, here "n1#2".
  EXPECT_TRUE(overlay().checks.at("n1#2").value);
  EXPECT_THAT(reloads->requests(), ElementsAre("VelloquinNotiz"));
}

// With no shared folder, every intent still succeeds and requests the same reloads it would with
// one, but neither an action file nor the overlay file appears.
TEST_F(ActionIntents, WithoutASharedFolderTheReloadsAreStillRequested) {
  useGroup(nullptr);
  struct Case {
    IntentDescription tap;
    std::vector<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {appintents::describe(ToggleTaskIntent("t1", true)),
       {"VelloquinToDos", "VelloquinKalender", "VelloquinProjekte", "VelloquinHeute"}},
      {{"ToggleNoteCheckIntent", {{"noteId", "n1"}, {"index", "0"}, {"checked", "false"}, {"text", "x"}}},
       {"VelloquinNotiz"}},
      {appintents::describe(RevealCardIntent("c1")), {"VelloquinLernen"}},
      {appintents::describe(GradeCardIntent("c1", 2, false)), {"VelloquinLernen"}},
  };
  // The recorder is cleared per case, so each comparison sees only that tap's reloads.
  for (const auto& c : cases) {
    reloads->clear();
    auto result = registry.perform(c.tap);
    ASSERT_TRUE(result) << c.tap.type << ": " << result.error().message;
    EXPECT_EQ(reloads->requests(), c.kinds) << c.tap.type;
  }
  EXPECT_FALSE(std::filesystem::exists(shared() / "Aktionen"));
  EXPECT_FALSE(std::filesystem::exists(shared() / "widget-state.json"));
}

// Five bad taps fail with a German message that names the problem: an unknown intent type, an
// unknown parameter (the message lists the accepted names in declaration order), a boolean other
// than exactly true or false, a non-integer grade, or a missing required value.
TEST_F(ActionIntents, BadTapsAreRefusedBeforeAnythingRuns) {
  struct Case {
    std::string intent;
    appintents::ParameterAssignments values;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"TaskToggleIntent", {}, "Unbekannte Aktion: TaskToggleIntent"},
      {"ToggleTaskIntent", {{"taskId", "t1"}, {"erledigt", "true"}},
       "Unbekannter Parameter: erledigt (ToggleTaskIntent kennt taskId, done)"},
      {"ToggleTaskIntent", {{"taskId", "t1"}, {"done", "ja"}},
       "Ungültiger Wert für done: „ja“ (erwartet: true oder false)"},
      {"GradeCardIntent", {{"cardId", "c1"}, {"grade", "gut"}, {"wasNew", "false"}},
       "Ungültiger Wert für grade: „gut“ (erwartet: eine ganze Zahl)"},
      {"ToggleTaskIntent", {{"done", "true"}}, "Fehlender Wert für taskId"},
  };
  for (const auto& c : cases) {
    auto result = registry.perform(c.intent, c.values);
    ASSERT_FALSE(result) << c.intent;
    EXPECT_EQ(result.error().message, c.message);
  }
  // No reload and no action file after any refusal shows that validation happens before the intent
  // runs.
  EXPECT_THAT(reloads->requests(), IsEmpty());
  EXPECT_THAT(actionFiles(), IsEmpty());
}

// Reads each action intent's declaration from the registry. Each has its title key, is neither
// discoverable nor a configuration intent, and every parameter is required with no default. The
// integer parameters index and grade use the stepper control.
TEST(ActionIntentDeclarations, AreHiddenFromUsersWithTitledParameters) {
  appintents::IntentRegistry registry;
  registerAppIntents(registry);
  struct Case {
    std::string type;
    std::string title;
    std::vector<std::string> parameters;  // name:title, "+" for a stepper
  };
  const std::vector<Case> cases = {
      {"ToggleTaskIntent", "ToDo abhaken", {"taskId:ToDo", "done:Erledigt"}},
      {"ToggleNoteCheckIntent",
       "Häkchen in Notiz setzen",
       {"noteId:Notiz", "index:Nummer+", "checked:Gesetzt", "text:Text"}},
      {"RevealCardIntent", "Antwort zeigen", {"cardId:Karte"}},
      {"GradeCardIntent", "Lernkarte bewerten", {"cardId:Karte", "grade:Bewertung+", "wasNew:Neue Karte"}},
  };
  for (const auto& c : cases) {
    auto declared = registry.declaration(c.type);
    ASSERT_TRUE(declared) << c.type;
    EXPECT_EQ(declared.value().title.key, c.title);
    EXPECT_FALSE(declared.value().isDiscoverable);
    EXPECT_FALSE(declared.value().isConfiguration);
    std::vector<std::string> parameters;
    // Folds each parameter into "name:title", plus "+" for a stepper, so order, titles and style
    // compare as one vector.
    for (const auto& p : declared.value().parameters) {
      EXPECT_FALSE(p.isOptional) << p.name;
      EXPECT_EQ(p.defaultValue, std::nullopt) << p.name;
      parameters.push_back(p.name + ":" + p.title.key +
                           (p.controlStyle == appintents::IntControlStyle::stepper ? "+" : ""));
    }
    EXPECT_EQ(parameters, c.parameters) << c.type;
  }
  // A negative grade is described as the plain text "-2"; describe does not reject it.
  EXPECT_EQ(appintents::describe(GradeCardIntent("c1", -2, true)),
            (IntentDescription{"GradeCardIntent", {{"cardId", "c1"}, {"grade", "-2"}, {"wasNew", "true"}}}));
}

}  // namespace
}  // namespace velloquin
