// Where widgets land: remembered places kept, lost, resized, dropped and covering ones
// moved to the nearest clear spot, new ones in order into clear space, and a visible
// cascade, continued and kept across restarts, when it is full.
#include "host/desktop/desktop_arrangement.hpp"

#include <gtest/gtest.h>

namespace host::desktop {

namespace {

// The geometry and work area are the same, so only the widget gap keeps widgets away from its
// edges.
const DesktopOutput kLeft{"DP-1", {0, 0, 1280, 800}, {0, 0, 1280, 800}};
// Sits directly to the right of kLeft; its work area equals its geometry.
const DesktopOutput kRight{"HDMI-1", {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}};
/// A panel of 32 points along the top.
const DesktopOutput kPanelled{"eDP-1", {0, 0, 1280, 800}, {0, 32, 1280, 768}};

// expected is compared with the whole places map, so an extra entry, such as a place kept for a
// removed widget, fails the case.
struct Case {
  std::string name;
  std::vector<DesktopOutput> outputs;
  std::vector<WidgetToArrange> widgets;
  std::map<std::string, WidgetPlace> known;
  std::map<std::string, WidgetPlace> expected;
};

// In the first case, z sits at the gap, 16. For a, the 16-point gap past z's right edge at 186
// needs x ≥ 202, and the 8-point grid starting at 16 gives 208. For m, the gap past a's edge at
// 572 needs x ≥ 588, which gives 592.
TEST(DesktopArrangement, KeepsMovesAndPlacesWidgets) {
  // In the case "beyond its edge", "gone" is pulled from 1700,900 to 1094,614, exactly onto
  // "here". The clear spots 1096,424 and 904,616 are both 36104 squared away; rows are searched
  // from the top and a later tie does not replace an earlier one, so it goes up.
  const std::vector<Case> cases = {
      {"new widgets fill a row in the order given",
       {kLeft},
       {{"z", 170, 170}, {"a", 364, 170}, {"m", 170, 170}},
       {},
       {{"z", {"DP-1", {16, 16}}}, {"a", {"DP-1", {208, 16}}}, {"m", {"DP-1", {592, 16}}}}},
      {"new widgets avoid every remembered one",
       {kLeft},
       {{"old", 170, 170}, {"new", 170, 170}},
       {{"old", {"DP-1", {16, 16}}}},
       {{"old", {"DP-1", {16, 16}}}, {"new", {"DP-1", {208, 16}}}}},
      {"the place of a widget no longer placed is dropped and blocks nothing",
       {kLeft},
       {{"a", 170, 170}},
       {{"removed", {"DP-1", {16, 16}}}},
       {{"a", {"DP-1", {16, 16}}}}},
      {"a place on a present output is kept as it is",
       {kLeft, kRight},
       {{"a", 170, 170}},
       {{"a", {"HDMI-1", {300, 40}}}},
       {{"a", {"HDMI-1", {300, 40}}}}},
      {"the second output's place is drawn there, relative to that output",
       {kRight, kLeft},
       {{"a", 170, 170}},
       {{"a", {"DP-1", {100, 100}}}},
       {{"a", {"DP-1", {100, 100}}}}},
      {"a place on an output that is gone comes onto the first output",
       {kLeft},
       {{"a", 170, 170}},
       {{"a", {"HDMI-1", {296, 40}}}},
       {{"a", {"DP-1", {296, 40}}}}},
      {"pulled onto the first output beyond its edge, then clear of the widget there",
       {kLeft},
       {{"here", 170, 170}, {"gone", 170, 170}},
       {{"here", {"DP-1", {1094, 614}}}, {"gone", {"HDMI-1", {1700, 900}}}},
       {{"here", {"DP-1", {1094, 614}}}, {"gone", {"DP-1", {1096, 424}}}}},
      {"a widget mostly off screen is pulled back inside, the gap from the edge kept",
       {kLeft},
       {{"a", 170, 170}},
       {{"a", {"DP-1", {1244, 300}}}},
       {{"a", {"DP-1", {1094, 300}}}}},
      {"under a panel is off the work area too",
       {kPanelled},
       {{"a", 170, 170}},
       {{"a", {"eDP-1", {40, 0}}}},
       {{"a", {"eDP-1", {40, 48}}}}},
      {"a widget close to the edge but inside stays where it was put",
       {kLeft},
       {{"a", 170, 170}},
       {{"a", {"DP-1", {4, 300}}}},
       {{"a", {"DP-1", {4, 300}}}}},
      {"a widget dropped onto another moves on to the nearest clear spot",
       {kLeft},
       {{"below", 364, 170}, {"dropped", 170, 170, true}},
       {{"below", {"DP-1", {400, 300}}}, {"dropped", {"DP-1", {420, 320}}}},
       {{"below", {"DP-1", {400, 300}}}, {"dropped", {"DP-1", {416, 488}}}}},
      {"remembered places on top of each other: the later one gives way",
       {kLeft},
       {{"first", 170, 170}, {"second", 170, 170}},
       {{"first", {"DP-1", {400, 300}}}, {"second", {"DP-1", {450, 350}}}},
       {{"first", {"DP-1", {400, 300}}}, {"second", {"DP-1", {448, 488}}}}},
      {"remembered places a little apart, not overlapping, both stay",
       {kLeft},
       {{"first", 170, 170}, {"second", 170, 170}},
       {{"first", {"DP-1", {400, 300}}}, {"second", {"DP-1", {574, 300}}}},
       {{"first", {"DP-1", {400, 300}}}, {"second", {"DP-1", {574, 300}}}}},
      {"a widget grown over its neighbour moves to the nearest clear spot",
       {kLeft},
       {{"left", 170, 170}, {"grown", 364, 376, true}},
       {{"left", {"DP-1", {16, 16}}}, {"grown", {"DP-1", {120, 16}}}},
       {{"left", {"DP-1", {16, 16}}}, {"grown", {"DP-1", {208, 16}}}}},
      {"a resized widget that covers no one stays",
       {kLeft},
       {{"a", 364, 170, true}},
       {{"a", {"DP-1", {400, 400}}}},
       {{"a", {"DP-1", {400, 400}}}}},
      {"an older file's place on the whole desktop finds its output",
       {kLeft, kRight},
       {{"a", 170, 170}, {"b", 170, 170}},
       {{"a", {"", {1576, 40}}}, {"b", {"", {40, 40}}}},
       {{"a", {"HDMI-1", {296, 40}}}, {"b", {"DP-1", {40, 40}}}}},
      {"an older file's place off every output comes onto the first",
       {kLeft},
       {{"a", 170, 170}},
       {{"a", {"", {-5000, 40}}}},
       {{"a", {"DP-1", {16, 40}}}}},
      {"new widgets go to the second output when the first is full",
       {{"small", {0, 0, 400, 210}, {0, 0, 400, 210}}, kRight},
       {{"a", 170, 170}, {"b", 170, 170}, {"c", 170, 170}},
       {},
       {{"a", {"small", {16, 16}}}, {"b", {"small", {208, 16}}}, {"c", {"HDMI-1", {16, 16}}}}},
      {"no output known: one of 1280 × 800",
       {},
       {{"a", 170, 170}},
       {},
       {{"a", {"", {16, 16}}}}},
  };
  // Remembered places are tested only for overlap, so the 4-point gap in "a little apart"
  // survives. A moved or new widget must keep 16 from every other, while a changed widget that is
  // already clear, as in "a resized widget", stays off the grid.
  for (const auto& c : cases) {
    const auto arranged = arrangeWidgets(c.outputs, c.widgets, c.known);
    EXPECT_EQ(arranged.places, c.expected) << c.name;
  }
}

// HDMI-1 starts at x 1280, so its local 10,20 is 1290,20 on the whole desktop.
TEST(DesktopArrangement, ReportsPointsOnTheWholeDesktop) {
  const auto arranged = arrangeWidgets({kLeft, kRight}, {{"a", 170, 170}}, {{"a", {"HDMI-1", {10, 20}}}});
  EXPECT_EQ(arranged.onScreen.at("a"), (DesktopPoint{1290, 20}));
}

// Fifty 170-point widgets cannot all fit in the clear on 800 × 600, so the rest cascade. The test
// checks only that each stays inside the work area and that no two share a corner point.
TEST(DesktopArrangement, AFullDesktopCascadesVisiblyInsteadOfStacking) {
  const DesktopOutput small{"one", {0, 0, 800, 600}, {0, 0, 800, 600}};
  std::vector<WidgetToArrange> widgets;
  for (int i = 0; i < 50; ++i) widgets.push_back({"w" + std::to_string(100 + i), 170, 170});
  const auto arranged = arrangeWidgets({small}, widgets, {});
  ASSERT_EQ(arranged.onScreen.size(), widgets.size());
  std::map<std::pair<int, int>, int> atPoint;
  for (const auto& [id, point] : arranged.onScreen) {
    EXPECT_TRUE(small.workArea.contains({point.x, point.y, 170, 170})) << id;
    ++atPoint[{point.x, point.y}];
  }
  // A count above one means two widgets stacked exactly; near misses are left to
  // expectEachVisible.
  for (const auto& [point, count] : atPoint) {
    EXPECT_EQ(count, 1) << "more than one widget at " << point.first << "," << point.second;
  }
}

/// No two widgets' corners closer than a quarter cascade step: each shows at least a
/// strip of itself.
void expectEachVisible(const Arrangement& arranged) {
  // Each unordered pair is checked once through id < other; the quarter step, 8 points, is the
  // threshold cornerHeld uses when choosing a cascade step.
  for (const auto& [id, point] : arranged.onScreen) {
    for (const auto& [other, otherPoint] : arranged.onScreen) {
      if (id < other) {
        EXPECT_FALSE(std::abs(point.x - otherPoint.x) < kCascadeStep / 4 &&
                     std::abs(point.y - otherPoint.y) < kCascadeStep / 4)
            << id << " at " << point.x << "," << point.y << " hides " << other << " at " << otherPoint.x << ","
            << otherPoint.y;
      }
    }
  }
}

// 364 × 376 widgets fit three to a row, at x 16, 400 and 784, in two rows, at y 16 and 408, so
// from the seventh on no spot is clear.
TEST(DesktopArrangement, WidgetsAddedOneAtATimeToAFullDesktopContinueTheCascade) {
  // Six widgets fill 1280 × 800; then three large ones come, each arranged on its own
  // with what was saved before, as the host does.
  std::vector<WidgetToArrange> widgets = {{"h1", 364, 376}, {"h2", 364, 376}, {"h3", 364, 376},
                                          {"h4", 364, 376}, {"h5", 364, 376}, {"h6", 364, 376}};
  Arrangement arranged = arrangeWidgets({kLeft}, widgets, {});
  // The new id is the only widget without a known place, so it is the only one treated as fresh.
  for (const std::string id : {"today", "calendar", "projects"}) {
    widgets.push_back({id, 364, 376});
    arranged = arrangeWidgets({kLeft}, widgets, arranged.places);
  }
  ASSERT_EQ(arranged.onScreen.size(), 9u);
  expectEachVisible(arranged);
  for (const auto& [id, point] : arranged.onScreen) {
    EXPECT_TRUE(kLeft.workArea.contains({point.x, point.y, 364, 376})) << id;
  }
  // After a restart (in whatever order the widgets come) and with one more, nothing moves
  // and the new one takes the next step.
  std::vector<WidgetToArrange> restarted(widgets.rbegin(), widgets.rend());
  // Order does not matter here: widgets in the clear are placed before those on cascade steps, and
  // a cascaded one that overlaps others keeps its step when no spot is clear and no other corner
  // lies within a quarter step.
  const auto again = arrangeWidgets({kLeft}, restarted, arranged.places);
  EXPECT_EQ(again.places, arranged.places);
  restarted.push_back({"learn", 364, 376});
  // "learn" finds no clear spot and takes the first cascade step whose corner no widget holds.
  const auto more = arrangeWidgets({kLeft}, restarted, arranged.places);
  // Only the earlier places are compared, since more.places also holds "learn".
  for (const auto& [id, place] : arranged.places) EXPECT_EQ(more.places.at(id), place) << id;
  expectEachVisible(more);
}

TEST(DesktopArrangement, AWidgetDroppedOnAFullDesktopTakesAFreeCascadeStep) {
  std::vector<WidgetToArrange> widgets;
  for (int i = 0; i < 8; ++i) widgets.push_back({"w" + std::to_string(i), 364, 376});
  auto arranged = arrangeWidgets({kLeft}, widgets, {});
  // Dropped right onto the first cascaded one's corner.
  const std::string cascaded = "w7";
  auto known = arranged.places;
  // w0 now starts exactly on w7's corner.
  known["w0"] = known.at(cascaded);
  // changed marks w0 as displaced, so it is queued to move ahead of the widgets on cascade steps.
  widgets[0].changed = true;
  const auto dropped = arrangeWidgets({kLeft}, widgets, known);
  EXPECT_EQ(dropped.places.at(cascaded), arranged.places.at(cascaded));
  expectEachVisible(dropped);
}

// Each pair is checked in both directions; sizes come from the widget list because onScreen holds
// only corners.
TEST(DesktopArrangement, TheSameWidgetsArrangeTheSameWay) {
  const std::vector<WidgetToArrange> widgets = {{"c", 170, 170}, {"a", 364, 170}, {"b", 364, 376}};
  const auto first = arrangeWidgets({kLeft}, widgets, {});
  // Arranged again from what was saved, nothing moves.
  const auto second = arrangeWidgets({kLeft}, widgets, first.places);
  EXPECT_EQ(first.places, second.places);
  for (const auto& [id, point] : first.onScreen) {
    for (const auto& [other, otherPoint] : first.onScreen) {
      if (id == other) continue;
      const auto size = [&](const std::string& name) {
        for (const auto& w : widgets) {
          if (w.id == name) return std::pair{w.width, w.height};
        }
        return std::pair{0, 0};
      };
      const DesktopRect a{point.x, point.y, size(id).first, size(id).second};
      const DesktopRect b{otherPoint.x, otherPoint.y, size(other).first, size(other).second};
      EXPECT_FALSE(a.intersects(b)) << id << " covers " << other;
    }
  }
}

// The window manager's point is treated like a drop by a changed widget, so it is kept only when
// it is clear with the full 16-point gap.
TEST(DesktopArrangement, APlaceAWindowManagerChoseIsTakenOnlyWhereItIsClear) {
  struct WindowManagerCase {
    std::string name;
    std::vector<DesktopOutput> outputs;
    DesktopPoint actual;
    WidgetPlace expected;
  };
  // "b" was asked to go to 208,16 beside "a"; the window manager put it elsewhere.
  const std::vector<WindowManagerCase> cases = {
      {"clear of the others, off the search grid: taken as it is", {kLeft}, {731, 227}, {"DP-1", {731, 227}}},
      {"on top of another: the nearest clear spot", {kLeft}, {32, 32}, {"DP-1", {208, 32}}},
      {"too close to another to keep the gap: moved clear", {kLeft}, {190, 16}, {"DP-1", {208, 16}}},
      {"on the second output, the most of it there: that output's place",
       {kLeft, kRight},
       {1200, 100},
       {"HDMI-1", {16, 100}}},
      {"mostly on the first output though reaching the second: the first",
       {kLeft, kRight},
       {1150, 100},
       {"DP-1", {1094, 100}}},
      {"partly off the desktop: pulled inside", {kLeft}, {-60, 500}, {"DP-1", {16, 500}}},
  };
  const std::vector<WidgetToArrange> widgets = {{"a", 170, 170}, {"b", 170, 170}};
  // a covers 16–186 in both directions. At 32,32, the spots 208,32 and 32,208 are both 176 away
  // and the row at y 32 is searched first. At 1200,100, HDMI-1 shows 90 points against DP-1's 80,
  // and its local -80 is pulled to 16. At 1150, DP-1 shows 130 against 40, and the widget is
  // pulled to 1094.
  const std::map<std::string, WidgetPlace> known = {{"a", {"DP-1", {16, 16}}}, {"b", {"DP-1", {208, 16}}}};
  for (const auto& c : cases) {
    const auto arranged = arrangeAfterWindowManager(c.outputs, widgets, known, "b", c.actual);
    EXPECT_EQ(arranged.places.at("b"), c.expected) << c.name;
    // a is remembered, unchanged and listed first, so it is placed before b and never gives way.
    EXPECT_EQ(arranged.places.at("a"), known.at("a")) << c.name << ": the other one moved";
  }
}

// At 1400,50 the centre, 1485,135, lies right of DP-1's centre, 640,400, and above it, so the
// window parks at 1279,-169 with a single pixel at DP-1's top-right corner. At 100,900 the centre
// is left and below, giving -169,799.
TEST(DesktopArrangement, ADraggedWidgetStaysOnItsOutputAndIsShownWhereItReaches) {
  struct DragCase {
    std::string name;
    std::string home;
    DesktopRect dragged;
    bool parks;
    DragFrame expected;
  };
  const std::vector<DesktopOutput> outputs = {kLeft, kRight};
  const std::vector<DragCase> cases = {
      {"inside its output", "DP-1", {100, 50, 170, 170}, true, {{"DP-1", {100, 50}}, std::nullopt, {}}},
      {"reaching over the next output: a stand-in there",
       "DP-1",
       {1200, 50, 170, 170},
       true,
       {{"DP-1", {1200, 50}}, std::nullopt, {{"HDMI-1", {-80, 50}}}}},
      {"wholly on the next output: parked by its top-right corner pixel, shown there",
       "DP-1",
       {1400, 50, 170, 170},
       true,
       {{"DP-1", {1400, 50}}, WidgetPlace{"DP-1", {1279, -169}}, {{"HDMI-1", {120, 50}}}}},
      {"wholly below its output: parked by the bottom-left corner",
       "DP-1",
       {100, 900, 170, 170},
       true,
       {{"DP-1", {100, 900}}, WidgetPlace{"DP-1", {-169, 799}}, {}}},
      {"off its output where windows need no parking", "DP-1", {1400, 50, 170, 170}, false,
       {{"DP-1", {1400, 50}}, std::nullopt, {{"HDMI-1", {120, 50}}}}},
      {"from the second output back onto the first, relative to its own output",
       "HDMI-1",
       {1200, 50, 170, 170},
       true,
       {{"HDMI-1", {-80, 50}}, std::nullopt, {{"DP-1", {1200, 50}}}}},
      {"its output gone: on the one showing most of it", "HDMI-2", {1100, 50, 170, 170}, true,
       {{"DP-1", {1100, 50}}, std::nullopt, {}}},
  };
  // home is kept even when the widget lies wholly on another output; only a home missing from
  // outputs, such as HDMI-2, falls back to the output showing most of the widget.
  for (const auto& c : cases) {
    const auto frame = dragFrame(outputs, c.home, c.dragged, c.parks);
    EXPECT_EQ(frame.place, c.expected.place) << c.name;
    // With parks false, as in the fifth case, windowAt is never set.
    EXPECT_EQ(frame.windowAt, c.expected.windowAt) << c.name;
    EXPECT_EQ(frame.standIns, c.expected.standIns) << c.name;
  }
}

}  // namespace
}  // namespace host::desktop
