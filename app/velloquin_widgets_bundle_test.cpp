// Every widget of the bundle, in every family it offers, scheme and rendering mode, drawn
// from a busy day, from a day of long names (long German compounds, Hebrew and Arabic
// titles), single items and big figures, and from the built-in sample: nothing sticks out
// or is cut at the edge, no text sits in a margin or on another text, every text and mark
// stands out from what is drawn behind it, where a row is cut it is a name that gives way,
// never the time, due text, count or figure beside it, no line ends inside a word without
// a hyphen (unless the word has no hyphenation point), and right-to-left titles are drawn
// inside their frames.
#include "app/velloquin_widgets_bundle.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/shared_store_fixture.hpp"
#include "data/local_state.hpp"
#include "data/widget_data.hpp"
#include "design/widget_shell.hpp"
#include "intents/intent_registration.hpp"
#include "platform/appintents/intent_registry.hpp"
#include "host/configuration.hpp"
#include "host/drawing.hpp"
#include "host/entry.hpp"
#include "platform/testing/fixed_clock.hpp"
#include "widgets/learn/learn_entry.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/today_entry.hpp"
#include "widgets/testing/berlin_clock.hpp"
#include "widgets/testing/key_texts.hpp"
#include "widgets/testing/legibility.hpp"
#include "widgets/testing/text_lines.hpp"
#include "widgets/testing/widget_views.hpp"

namespace velloquin {
namespace {

namespace vt = velloquin::testing;
using widgetkit::WidgetFamily;

std::string testdata(const std::string& name) {
  std::ifstream in(std::string(VELLOQUIN_TESTDATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string busyDay() { return testdata("busy_day_snapshot.json"); }
/// Long names (German compounds, Hebrew and Arabic titles), one item of each kind and big
/// figures: rows too narrow for their texts.
std::string longNames() { return testdata("long_names_snapshot.json"); }

/// A widget as a user sets it up: its kind and the settings given (none: the default).
struct WidgetSetup {
  std::string kind;
  appintents::ParameterAssignments settings;
};

const std::vector<WidgetSetup> kBusySetups = {
    {"VelloquinHeute", {}},
    {"VelloquinToDos", {}},
    {"VelloquinWeiter", {}},
    {"VelloquinKalender", {}},
    {"VelloquinProjekte", {}},
    {"VelloquinProjekte", {{"project", "b-b1"}}},
    {"VelloquinProjekte", {{"project", "b-b3"}}},
    {"VelloquinLernen", {}},
};

const std::vector<WidgetSetup> kLongNameSetups = {
    {"VelloquinHeute", {}},
    {"VelloquinToDos", {}},
    {"VelloquinToDos", {{"board", "l-b1"}}},
    {"VelloquinWeiter", {}},
    {"VelloquinKalender", {}},
    {"VelloquinProjekte", {}},
    {"VelloquinProjekte", {{"project", "l-p1"}}},
    {"VelloquinProjekte", {{"project", "l-p2"}}},
    {"VelloquinProjekte", {{"project", "l-p3"}}},
    {"VelloquinLernen", {}},
    // A one-word deck the export lists no due card of.
    {"VelloquinLernen", {{"deck", "Datenschutzrecht"}}},
};

/// Every fault on a line of its own (a container printed by an expectation is cut short).
void expectNone(const std::vector<std::string>& faults) {
  std::string listed;
  for (const std::string& f : faults) listed += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;
}

class BundleFit : public SharedStoreFixture {
 protected:
  static void SetUpTestSuite() { registerAppIntents(appintents::IntentRegistry::shared()); }

  platform::testing::FixedClock clock{berlin("2026-03-02T10:15")};

  /// Faults of every setup × family × scheme × mode, each named by where it was found.
  /// `preview` shows the sample (no snapshot is written then). With `names` (the names of
  /// the snapshot shown), a cut text must be one of them. With `ink`, every text is drawn
  /// alone (light, full colour) and must stay inside its frame.
  std::vector<std::string> faultsOfAll(const std::string& source, bool preview,
                                       const std::vector<WidgetSetup>& setups = kBusySetups,
                                       const std::optional<std::vector<std::string>>& names = std::nullopt,
                                       bool ink = false) {
    std::vector<std::string> faults;
    const auto bundle = VelloquinWidgetsBundle{}.body();
    for (const WidgetSetup& setup : setups) {
      const widgetkit::Widget* widget = nullptr;
      for (const auto& w : bundle.widgets()) {
        if (w.kind() == setup.kind) widget = &w;
      }
      if (!widget) {
        faults.push_back("no widget " + setup.kind);
        continue;
      }
      const auto configuration =
          host::makeConfiguration(*widget, setup.settings, appintents::IntentRegistry::shared());
      if (!configuration) {
        faults.push_back(setup.kind + ": " + configuration.error().message);
        continue;
      }
      std::string label = setup.kind;
      for (const auto& [name, value] : setup.settings) label += fmt::format(" {}={}", name, value);
      for (const WidgetFamily family : widget->declaration().supportedFamilies) {
        const auto entry = host::chooseEntry(
            *widget, configuration.value(), family,
            preview ? host::EntrySource::preview : host::EntrySource::timeline, std::nullopt,
            foundation::Date::now());
        if (!entry) {
          faults.push_back(label + ": " + entry.error().message);
          continue;
        }
        const double margin =
            family == WidgetFamily::systemExtraLarge ? WidgetShell::kExtraLargeMargin : WidgetShell::kMargin;
        for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
          for (const auto mode : {ui::WidgetRenderingMode::fullColor, ui::WidgetRenderingMode::accented,
                                  ui::WidgetRenderingMode::vibrant}) {
            const host::DrawingOptions drawing{family, scheme, mode};
            const auto laid = host::layOutEntry(*widget, entry.value(), drawing);
            if (!laid) {
              faults.push_back(label + ": " + laid.error().message);
              continue;
            }
            const ui::RenderOptions options = host::renderOptions(*widget, entry.value(), drawing);
            const std::string where =
                fmt::format("{} {} {} {} {}", source, label, widgetkit::familyName(family),
                            scheme == ui::ColorScheme::dark ? "dark" : "light",
                            mode == ui::WidgetRenderingMode::fullColor ? "full"
                            : mode == ui::WidgetRenderingMode::accented ? "accented"
                                                                         : "vibrant");
            for (const auto& f : vt::fitFaults(laid.value(), margin)) faults.push_back(where + ": " + f);
            for (const auto& f : vt::placementFaults(laid.value(), margin)) faults.push_back(where + ": " + f);
            for (const auto& f : vt::markFaults(laid.value(), margin)) faults.push_back(where + ": " + f);
            for (const auto& f : vt::contrastFaults(laid.value(), options)) faults.push_back(where + ": " + f);
            for (const auto& f : vt::lineBreakFaults(laid.value())) faults.push_back(where + ": " + f);
            if (ink && scheme == ui::ColorScheme::light && mode == ui::WidgetRenderingMode::fullColor) {
              for (const auto& f : vt::inkFaults(laid.value(), options)) faults.push_back(where + ": " + f);
            }
            if (names) {
              for (const auto& f : vt::cutKeyTextFaults(laid.value(), *names)) faults.push_back(where + ": " + f);
            }
            std::string file = where;
            std::replace(file.begin(), file.end(), ' ', '-');
            std::replace(file.begin(), file.end(), '=', '-');
            vt::writePictureIfAsked(laid.value(), options, file);
          }
        }
      }
    }
    return faults;
  }
};

TEST_F(BundleFit, BusyDayFitsAndReadsEverywhere) {
  writeShared("snapshot.json", busyDay());
  const WidgetData data = WidgetData::load(false);
  ASSERT_TRUE(data.snapshot && data.snapshot->tasks);
  ASSERT_EQ(data.snapshot->tasks->size(), 15u);
  expectNone(faultsOfAll("busy", false, kBusySetups, vt::namesIn(nlohmann::json::parse(busyDay()))));
}

TEST_F(BundleFit, LongNamesGiveWayToTimesAndFigures) {
  writeShared("snapshot.json", longNames());
  const WidgetData data = WidgetData::load(false);
  ASSERT_TRUE(data.snapshot && data.snapshot->projects && data.snapshot->learn);
  ASSERT_EQ(data.snapshot->projects->size(), 3u);
  LearnConfigIntent oneDeck;
  oneDeck.deck = DeckEntity{"Datenschutzrecht", std::nullopt};
  const learn::LearnEntry nothingDue = learn::LearnEntry::make(data, oneDeck, foundation::Date::now());
  EXPECT_TRUE(nothingDue.hasCards);
  EXPECT_FALSE(nothingDue.card);
  expectNone(
      faultsOfAll("long", false, kLongNameSetups, vt::namesIn(nlohmann::json::parse(longNames())), /*ink=*/true));
}

TEST_F(BundleFit, LongNamesFitDuringTheNightSlot) {
  // 23:15: the night slot runs as the hero, the overnight event runs into tomorrow.
  clock.set(berlin("2026-03-02T23:15"));
  writeShared("snapshot.json", longNames());
  expectNone(faultsOfAll("long-night", false, kLongNameSetups, vt::namesIn(nlohmann::json::parse(longNames()))));
}

TEST_F(BundleFit, LongNamesFitAfterMidnightWhileTheNightSlotRunsOn) {
  // 01:00: the snapshot is still of the day before; its night slot runs until 02:00.
  clock.set(berlin("2026-03-03T01:00"));
  writeShared("snapshot.json", longNames());
  const today::TodayEntry entry = today::TodayEntry::make(WidgetData::load(false), foundation::Date::now());
  ASSERT_TRUE(entry.plan);
  const std::optional<PlanSlot> running = today::current(*entry.plan, entry.date);
  ASSERT_TRUE(running);
  EXPECT_EQ(running->t, "22:30");
  expectNone(faultsOfAll("long-after-midnight", false, kLongNameSetups, vt::namesIn(nlohmann::json::parse(longNames()))));
}

// A card turned over (a cloze card, a question with its source) and a finished round
// (every card due later) are states neither day reaches by itself.
TEST_F(BundleFit, TurnedOverAndFinishedCardsFitAndReadEverywhere) {
  const double now = foundation::Date::now().millisecondsSince1970();
  nlohmann::json finished = nlohmann::json::parse(busyDay());
  for (auto& card : finished["learn"]["cards"]) card["due"] = now + 3 * 3'600'000.0;
  const struct {
    const char* name;
    std::string snapshot;
    std::optional<std::string> turnedOver;
  } cases[] = {
      {"cloze-turned", busyDay(), "b-k1"},
      {"question-turned", longNames(), "l-k1"},
      {"finished", finished.dump(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeShared("snapshot.json", c.snapshot);
    LocalState state;
    state.reveal = c.turnedOver;
    if (c.turnedOver) state.revealAt = now;
    writeShared("widget-state.json", state.encoded());
    const learn::LearnEntry entry = learn::LearnEntry::make(WidgetData::load(false), {}, foundation::Date::now());
    if (c.turnedOver) {
      ASSERT_TRUE(entry.card && entry.revealed);
      EXPECT_EQ(entry.card->id, *c.turnedOver);
    } else {
      EXPECT_FALSE(entry.card);
      EXPECT_TRUE(entry.nextDue);
    }
    expectNone(faultsOfAll(c.name, false, {{"VelloquinLernen", {}}}, vt::namesIn(nlohmann::json::parse(c.snapshot))));
  }
}

TEST_F(BundleFit, SampleFitsAndReadsEverywhere) {
  expectNone(faultsOfAll("sample", true));
}

// Without data every widget invites the user to open the app and says why; with an empty
// snapshot each shows its empty state. Their symbols are drawn nowhere else.
TEST_F(BundleFit, NotConnectedAndEmptyStatesFitAndReadEverywhere) {
  const struct {
    const char* name;
    std::optional<std::string> snapshot;
  } cases[] = {{"no-snapshot", std::nullopt}, {"damaged", "{\"tasks\": ["}, {"empty", "{}"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.snapshot) writeShared("snapshot.json", *c.snapshot);
    expectNone(faultsOfAll(c.name, false));
  }
}

}  // namespace
}  // namespace velloquin
