// The host's commands run in-process against a small bundle of test widgets: a list
// whose rows are buttons under a link header, a clock, a widget that shows its text
// setting and one whose drawing runs out of memory; and a fixture with its own folders.
//
//   TEST_F(HostCommands, Lists) { EXPECT_EQ(run({"widgets"}).status, 0); }
#pragma once

#include "host/commands.hpp"
#include "host/exit_status.hpp"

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
#include "platform/testing/fixed_clock.hpp"
#include "platform/testing/fixed_time_zone.hpp"
#include "platform/ui/ui.hpp"
#include "platform/testing/test_environment.hpp"
#include "platform/widgetcenter/runtime_folder.hpp"
#include "platform/widgetcenter/widget_center.hpp"
#include "platform/widgetkit/widget_configuration.hpp"

namespace host::fixture {

using foundation::Date;
using platform::testing::FixedClock;
using platform::testing::ScopedEnvironment;
using platform::testing::ScopedHostIdentity;
using platform::testing::TemporaryFolder;

// Function-local static, so the list outlives each test and is shared by every command run in the
// process; SetUp clears it. Tests read it to learn whether a command really performed
// MarkItemIntent and with which item.
inline std::vector<std::string>& performedItems() {
  static std::vector<std::string> items;
  return items;
}

/// Where each performed intent found the shared container.
inline std::vector<std::optional<std::filesystem::path>>& performedIn() {
  // Runs in step with performedItems: entry i is the container seen by the i-th perform. SetUp
  // clears it too.
  static std::vector<std::optional<std::filesystem::path>> containers;
  return containers;
}

// An action with one string parameter and no default, so perform without item=… is refused as a
// missing value. SetUp registers it, and perform's help lists it.
struct MarkItemIntent {
  static constexpr std::string_view typeName = "MarkItemIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Abhaken";
    return text;
  }
  appintents::IntentParameter<std::string> item{{.name = "item", .title = "Eintrag"}};
  static auto parameters() { return std::tuple{&MarkItemIntent::item}; }
  appintents::IntentResult perform() const {
    // The item is recorded before the reload requests, so a test sees it even if a reload fails.
    performedItems().push_back(item.value());
    // The container is looked up at perform time, so it reflects the environment the command set
    // up for the action.
    performedIn().push_back(foundation::containerURL("group.test"));
    // Asks for a reload of the "Liste" kind and then of all kinds, so a test can see how the host
    // handles both sorts of request from one action.
    widgetkit::WidgetCenter::shared().reloadTimelines("Liste");
    widgetkit::WidgetCenter::shared().reloadAllTimelines();
    return {};
  }
};

// The Liste widget's configuration intent: rows defaults to 2 and becomes the number of buttons.
// Its type name matches the one given to AppIntentConfiguration in testBundle.
struct ListConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "ListConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Liste";
    return text;
  }
  appintents::IntentParameter<std::int64_t> rows{{.name = "rows", .title = "Zeilen", .defaultValue = 2}};
  static auto parameters() { return std::tuple{&ListConfigIntent::rows}; }
};

// preview and placeholder record which provider path made the entry, so the drawn text tells them
// apart.
struct ListEntry {
  Date date;
  std::int64_t rows = 0;
  bool preview = false;
  bool placeholder = false;
};

// Three entries an hour apart from 10:00 UTC on 2 March 2026.
inline constexpr double kTen = 1772445600;

// Placeholder: 1 row, flagged as placeholder. Snapshot: the intent's rows, flagged preview when
// the context says so. Timeline: three entries with rows, rows+1 and rows+2, and a reload half an
// hour after the first. With the default 2 rows they show 2, 3 and 4 buttons, and --entry 3 is
// refused because only indices 0 to 2 exist.
struct ListProvider {
  using Entry = ListEntry;
  using Intent = ListConfigIntent;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const { return {Date{kTen}, 1, false, true}; }
  Entry snapshot(const Intent& intent, const widgetkit::TimelineProviderContext& context) const {
    return {Date{kTen}, intent.rows.value(), context.isPreview};
  }
  widgetkit::Timeline<Entry> timeline(const Intent& intent, const widgetkit::TimelineProviderContext&) const {
    return {{{Date{kTen}, intent.rows.value()},
             {Date{kTen + 3600}, intent.rows.value() + 1},
             {Date{kTen + 7200}, intent.rows.value() + 2}},
            widgetkit::TimelineReloadPolicy::after(Date{kTen + 1800})};
  }
};

// A list of rows, each a button marking it, under a link header; the widget links to
// the list as a whole.
inline ui::View ListView(const ListEntry& entry) {
  // The header is the first child: 30 high, full width, and wrapped in its own link, so a tap on
  // it opens a different URL from the one the widget itself carries.
  std::vector<ui::View> rows{ui::Link("liste://kopf", ui::Text("Kopf").frame({.height = 30, .maxWidth = ui::infinity}))};
  for (std::int64_t i = 0; i < entry.rows; ++i) {
    // Row i's button carries MarkItemIntent with item "z" + i, so tapping the second row performs
    // it with item z1.
    rows.push_back(ui::Button(ui::IntentDescription{"MarkItemIntent", {{"item", "z" + std::to_string(i)}}},
                              ui::Text("Zeile").frame({.height = 20, .maxWidth = ui::infinity})));
  }
  // Placeholder wins over preview; a timeline entry has neither flag.
  std::string state = entry.placeholder ? "Platzhalter" : entry.preview ? "Vorschau" : "Zeitleiste";
  rows.push_back(ui::Text(state));
  // Spacing 0 and top-leading alignment stack the children flush from the top, so tap coordinates
  // land on predictable children. A tap on neither the header nor a button falls to the widget's
  // own URL.
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, rows)
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading})
      .widgetURL("liste://alles");
}

struct ClockEntry {
  Date date;
};

// Uses the completion form (getSnapshot and getTimeline) where ListProvider returns its results,
// so the bundle exercises both provider styles. Its one timeline entry never asks for a reload.
struct ClockProvider {
  using Entry = ClockEntry;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const { return {Date{0}}; }
  void getSnapshot(const widgetkit::TimelineProviderContext&, widgetkit::EntryCompletion<Entry> done) const { done({Date{kTen}}); }
  void getTimeline(const widgetkit::TimelineProviderContext&, widgetkit::TimelineCompletion<Entry> done) const {
    done({{{Date{kTen}}}, widgetkit::TimelineReloadPolicy::never()});
  }
};

// The order Uhr, Liste is the order error messages list the kinds in. Uhr supports only
// systemSmall and has no intent, so a larger family and any --set are refused for it.
inline widgetkit::WidgetBundle testBundle() {
  return widgetkit::WidgetBundle({
      widgetkit::StaticConfiguration("Uhr", ClockProvider{}, [](const ClockEntry&) { return ui::Text("Uhr"); })
          .configurationDisplayName("Uhr")
          .description("Die Uhrzeit.")
          .supportedFamilies({widgetkit::WidgetFamily::systemSmall})
          .contentMarginsDisabled(),
      widgetkit::AppIntentConfiguration("Liste", "ListConfigIntent", ListProvider{}, ListView)
          .configurationDisplayName("Liste")
          .description("Zeilen zum Abhaken.")
          .supportedFamilies({widgetkit::WidgetFamily::systemSmall, widgetkit::WidgetFamily::systemMedium})
          .contentMarginsDisabled(),
  });
}

// A widget that shows its text setting, and one whose drawing runs out of memory.
struct TitleConfigIntent : appintents::WidgetConfigurationIntent {
  // SetUp does not register this intent, so a test drawing troubleBundle's Titel widget with
  // settings must register it itself.
  static constexpr std::string_view typeName = "TitleConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Titel";
    return text;
  }
  // The default matches the placeholder's heading, so an unconfigured widget and its placeholder
  // show the same text.
  appintents::IntentParameter<std::string> heading{{.name = "heading", .title = "Überschrift", .defaultValue = "-"}};
  static auto parameters() { return std::tuple{&TitleConfigIntent::heading}; }
};

struct TitleEntry {
  Date date;
  std::string heading;
};

struct TitleProvider {
  using Entry = TitleEntry;
  using Intent = TitleConfigIntent;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const { return {Date{kTen}, "-"}; }
  Entry snapshot(const Intent& intent, const widgetkit::TimelineProviderContext&) const {
    return {Date{kTen}, intent.heading.value()};
  }
  widgetkit::Timeline<Entry> timeline(const Intent& intent, const widgetkit::TimelineProviderContext&) const {
    return {{{Date{kTen}, intent.heading.value()}}, widgetkit::TimelineReloadPolicy::never()};
  }
};

inline widgetkit::WidgetBundle troubleBundle() {
  // Titel shows its heading setting as its only text. Gierig's view throws std::bad_alloc on every
  // draw, letting tests see how commands report a drawing that runs out of memory. Neither sets a
  // display name or description.
  return widgetkit::WidgetBundle({
      widgetkit::AppIntentConfiguration("Titel", "TitleConfigIntent", TitleProvider{},
                             [](const TitleEntry& entry) { return ui::Text(entry.heading); })
          .supportedFamilies({widgetkit::WidgetFamily::systemSmall}),
      widgetkit::StaticConfiguration("Gierig", ClockProvider{},
                          [](const ClockEntry&) -> ui::View { throw std::bad_alloc(); })
          .supportedFamilies({widgetkit::WidgetFamily::systemSmall}),
  });
}

struct Outcome {
  // -1 stays only if no command ran, since every tested status is 0 or positive.
  int status = -1;
  std::string out;
  std::string err;
};

// Each test gets a fresh temporary folder, scoped environment, host identity and fixed time zone,
// and a fresh copy of testBundle.
class HostCommands : public testing::Test {
 protected:
  void SetUp() override {
    // The shared registry lives for the whole process, so both intents are registered again before
    // every test.
    auto& registry = appintents::IntentRegistry::shared();
    registry.registerIntent<MarkItemIntent>();
    registry.registerIntent<ListConfigIntent>();
    performedItems().clear();
    performedIn().clear();
    // The config and runtime homes point into the temporary folder, so registry files and runtime
    // files never touch the real user's folders. The folders themselves are not created here.
    environment.set("XDG_CONFIG_HOME", (folder.path() / "config").string());
    environment.set("XDG_RUNTIME_DIR", (folder.path() / "run").string());
  }
  // Pins the time zone to GMT, so printed times do not depend on the machine running the tests.
  platform::testing::FixedTimeZone gmt{"GMT"};

  Outcome run(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    // The fixture's bundle and services go to every run; a test may replace a service callback
    // before calling run.
    const int status = runHostCommand(bundle, words, out, err, services);
    return {status, out.str(), err.str()};
  }

  nlohmann::json dump(std::vector<std::string> words) {
    const auto file = (folder.path() / "dump.json").string();
    // Always writes to the same dump.json, so each call overwrites the previous dump.
    words.insert(words.end(), {"--out", file});
    const auto outcome = run(words);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream in(file);
    // With exceptions off, unreadable or missing output parses to a discarded value instead of
    // throwing, and the test's own checks then fail.
    return nlohmann::json::parse(in, nullptr, false);
  }

  // `--now` pins the clock for the whole process; the test's end gives it back.
  FixedClock clock{std::nullopt};
  ScopedHostIdentity identity;
  // Members are built in declaration order, so the folder exists before SetUp points the
  // environment into it.
  TemporaryFolder folder;
  ScopedEnvironment environment;
  widgetkit::WidgetBundle bundle = testBundle();
  // Default services. CommandLineManners replaces addWidgetsWindow to catch a window that must not
  // open.
  HostServices services;
};

/// Every text the dump shows, in drawing order.
inline void collectTexts(const nlohmann::json& element, std::vector<std::string>& texts) {
  // Walks depth first, parent before children. A missing kind or children falls back to an empty
  // default, so an element without children ends the recursion.
  if (element.value("kind", "") == "text") texts.push_back(element.value("text", ""));
  for (const auto& child : element.value("children", nlohmann::json::array())) collectTexts(child, texts);
}

inline std::vector<std::string> texts(const nlohmann::json& dump) {
  std::vector<std::string> all;
  collectTexts(dump, all);
  return all;
}

}  // namespace host::fixture
