// The live host's rounds with the clock pinned: which pictures it draws as entry dates
// and reload dates pass, and what requests change.
#include "host/live_host.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "platform/testing/fixed_clock.hpp"
#include "platform/ui/ui.hpp"
#include "host/picture_folder.hpp"
#include "platform/testing/test_environment.hpp"
#include "platform/widgetkit/widget_configuration.hpp"

namespace host {
namespace {

using foundation::Date;
using platform::testing::FixedClock;
using platform::testing::TemporaryFolder;

// Counts the provider's `getTimeline` calls across the whole process. It is reset in SetUp so each
// test starts at zero.
std::atomic<int> timelinesAsked{0};

struct TickEntry {
  Date date;
};

// Entries at 0, 100 and 200 seconds; a new timeline is due at 300.
struct TickProvider {
  using Entry = TickEntry;
  Entry placeholder(const widgetkit::TimelineProviderContext&) const { return {Date{0}}; }
  void getSnapshot(const widgetkit::TimelineProviderContext&, widgetkit::EntryCompletion<Entry> done) const { done({Date{0}}); }
  void getTimeline(const widgetkit::TimelineProviderContext&, widgetkit::TimelineCompletion<Entry> done) const {
    ++timelinesAsked;
    // Each call yields three entries, at 0, 100 and 200, and asks to reload at 300.
    done({{{Date{0}}, {Date{100}}, {Date{200}}}, widgetkit::TimelineReloadPolicy::after(Date{300})});
  }
};

// One static widget kind, "Takt", available only in the small size.
widgetkit::WidgetBundle tickBundle() {
  return widgetkit::WidgetBundle({widgetkit::StaticConfiguration("Takt", TickProvider{}, [](const TickEntry&) { return ui::Text("Takt"); })
                           .supportedFamilies({widgetkit::WidgetFamily::systemSmall})
                           .contentMarginsDisabled()});
}

class LiveHostRounds : public testing::Test {
 protected:
  void SetUp() override {
    timelinesAsked = 0;
    // Only w1 can be drawn: "../w2" fails the picture-name check and w3 has a kind the bundle
    // lacks.
    ASSERT_TRUE(widgetkit::saveInstalledWidgets(registry(), {{"w1", "Takt", widgetkit::WidgetFamily::systemSmall, {}},
                                                  {"../w2", "Takt", widgetkit::WidgetFamily::systemSmall, {}},
                                                  {"w3", "Unbekannt", widgetkit::WidgetFamily::systemSmall, {}}})
                    .ok());
  }

  std::filesystem::path registry() const { return folder.path() / "installed.json"; }
  // Counts occurrences of "gezeichnet" in the log; each one is taken as one picture drawn.
  std::size_t draws() const {
    const std::string text = log.str();
    std::size_t count = 0;
    for (auto at = text.find("gezeichnet"); at != std::string::npos; at = text.find("gezeichnet", at + 1)) ++count;
    return count;
  }

  // Declared before `host`, so the clock is pinned at 10 before the host is built. `folder`, `log`
  // and `err` also precede the members that use them, because members are initialised in
  // declaration order.
  FixedClock clock{Date{10}};
  TemporaryFolder folder;
  std::ostringstream log, err;
  widgetkit::WidgetBundle bundle = tickBundle();
  PictureFolder pictures{folder.path() / "bilder", 1, log, err};
  LiveHost host{bundle, {registry()}, pictures, log, err};
};

TEST_F(LiveHostRounds, DrawsLaterEntriesAtTheirDatesAndAsksAgainAtTheReloadDate) {
  // The empty request covers every kind and makes the step read the registry. At time 10 the entry
  // at 0 is drawn, and the next wake is the entry at 100.
  host.step(widgetkit::ReloadRequest{});  // the first round reads the registry
  EXPECT_EQ(draws(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "bilder" / "w1.png"));
  EXPECT_EQ(timelinesAsked, 1);
  EXPECT_EQ(host.nextWake(), Date{100});
  // Unsafe ids and unknown kinds are reported, never drawn.
  EXPECT_NE(err.str().find("„../w2“"), std::string::npos);
  EXPECT_NE(err.str().find("unbekannte Art Unbekannt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "w2.png"));

  clock.set(Date{50});
  host.step();
  // At 50 the entry at 0 is still current, so nothing is drawn.
  EXPECT_EQ(draws(), 1u);  // still the first entry

  clock.set(Date{100});
  host.step();
  EXPECT_EQ(draws(), 2u);
  EXPECT_EQ(host.nextWake(), Date{200});

  // At 310 the reload date of 300 has passed and the last fetch was 300 seconds ago, so the host
  // fetches. The new timeline is drawn even though its current entry, at 200, was already on show.
  clock.set(Date{310});
  host.step();
  EXPECT_EQ(timelinesAsked, 2);
  EXPECT_EQ(draws(), 3u);  // a new timeline is always drawn
}

TEST_F(LiveHostRounds, RequestsReloadOnlyTheirKindAndPickUpRegistryChanges) {
  host.step(widgetkit::ReloadRequest{});
  ASSERT_EQ(timelinesAsked, 1);

  // The registry is re-read, but w1's kind is not covered, so nothing is fetched.
  host.step(widgetkit::ReloadRequest{"Anderes"});
  EXPECT_EQ(timelinesAsked, 1);
  host.step(widgetkit::ReloadRequest{"Takt"});
  EXPECT_EQ(timelinesAsked, 2);
  EXPECT_EQ(draws(), 2u);

  // With w1 gone from the registry, it is withdrawn and its picture removed, leaving no widget to
  // wake for.
  ASSERT_TRUE(widgetkit::saveInstalledWidgets(registry(), {}).ok());
  host.step(widgetkit::ReloadRequest{});
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "bilder" / "w1.png"));
  EXPECT_EQ(host.nextWake(), std::nullopt);
}

TEST_F(LiveHostRounds, APastReloadDateIsAskedAgainOnlyAfterTheRetryInterval) {
  host.step(widgetkit::ReloadRequest{});
  // 390 seconds after the fetch at 10, so the reload date of 300 is honoured at once.
  clock.set(Date{400});  // past the reload date: ask once
  host.step();
  EXPECT_EQ(timelinesAsked, 2);
  // The new timeline again says 300, but the last fetch was at 400, which is under
  // `kRetryInterval` ago. The wake moves to 460.
  host.step();  // the new timeline's reload date is past as well
  EXPECT_EQ(timelinesAsked, 2);
  EXPECT_EQ(host.nextWake(), Date{400 + LiveHost::kRetryInterval.count()});
  clock.set(Date{400 + LiveHost::kRetryInterval.count()});
  host.step();
  EXPECT_EQ(timelinesAsked, 3);
}

TEST_F(LiveHostRounds, ABurstOfQueuedRequestsIsOneRound) {
  auto opened = widgetkit::ReloadListener::open(folder.path() / "centre.sock");
  ASSERT_TRUE(opened) << opened.error().localizedDescription;
  host.step(widgetkit::ReloadRequest{});
  ASSERT_EQ(timelinesAsked, 1);

  // Far more than the socket queues; whatever got through arrives before the round.
  widgetkit::SocketReloadSink sink(opened.value()->socketPath());
  // Every third request covers all kinds and the rest name "Takt". Whatever reaches the listener
  // is taken in one batch by the `serve` below.
  for (int i = 0; i < 2000; ++i) sink.reload(i % 3 == 0 ? std::optional<std::string>{} : "Takt");
  host.serve(*opened.value());
  // The whole burst yields one round and so one fetch.
  EXPECT_EQ(timelinesAsked, 2);
  EXPECT_EQ(draws(), 2u);

  // Nothing is left over for later rounds.
  EXPECT_TRUE(opened.value()->takeQueued().empty());
}

TEST(ReloadBatches, CoverTheKindsAskedForOrEveryKind) {
  // An empty batch covers nothing.
  widgetkit::ReloadBatch none;
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.covers("Takt"));

  widgetkit::ReloadBatch some(widgetkit::ReloadRequest{"Takt"});
  some.add(widgetkit::ReloadRequest{"Uhr"});
  EXPECT_FALSE(some.empty());
  EXPECT_TRUE(some.covers("Takt"));
  EXPECT_TRUE(some.covers("Uhr"));
  // Kinds match whole names only, so "Tak" is not covered by "Takt".
  EXPECT_FALSE(some.covers("Tak"));

  // A request without a kind makes the batch cover every kind.
  some.add(widgetkit::ReloadRequest{});
  EXPECT_TRUE(some.covers("Anderes"));
}

}  // namespace
}  // namespace host
