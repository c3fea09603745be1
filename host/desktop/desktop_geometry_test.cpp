// The one rule for which output a widget is on: the output showing most of it.
#include "host/desktop/desktop_geometry.hpp"

#include <gtest/gtest.h>

namespace host::desktop {

namespace {

TEST(DesktopGeometry, AWidgetIsOnTheOutputShowingMostOfIt) {
  // DP-1 and HDMI-1 sit side by side; DP-1 is only 800 tall and HDMI-1 is 1080 tall.
  const std::vector<DesktopOutput> outputs = {{"DP-1", {0, 0, 1280, 800}, {0, 0, 1280, 800}},
                                              {"HDMI-1", {1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}}};
  struct Case {
    std::string name;
    DesktopRect widget;
    WidgetPlace expected;
  };
  // In the third case the widget spans x 1270..1440, so it has 10 columns on DP-1 and 160 on
  // HDMI-1; HDMI-1 wins and the corner becomes -10. The fifth starts at y 900, below DP-1's 800
  // and left of HDMI-1's 1280, so it overlaps neither.
  const std::vector<Case> cases = {
      {"wholly on the first", {100, 100, 170, 170}, {"DP-1", {100, 100}}},
      {"wholly on the second, relative to it", {1300, 40, 170, 170}, {"HDMI-1", {20, 40}}},
      {"its corner on the first, most of it on the second", {1270, 40, 170, 170}, {"HDMI-1", {-10, 40}}},
      {"most of it on the first, reaching the second", {1150, 40, 170, 170}, {"DP-1", {1150, 40}}},
      {"below the first, left of the taller second: on neither", {100, 900, 170, 170}, {"", {100, 900}}},
      {"on no output: a place on the whole desktop", {-500, -500, 170, 170}, {"", {-500, -500}}},
  };
  for (const auto& c : cases) EXPECT_EQ(placeShowing(outputs, c.widget), c.expected) << c.name;
}

TEST(DesktopGeometry, OverlapIsTheSharedArea) {
  const DesktopRect a{0, 0, 100, 50};
  // The shared part spans x 50..100 and y 25..50.
  EXPECT_EQ(a.overlap({50, 25, 100, 100}), 50 * 25);
  EXPECT_EQ(a.overlap({100, 0, 10, 10}), 0) << "touching edges share nothing";
  // A rectangle wholly inside shares its whole 5×5 area.
  EXPECT_EQ(a.overlap({10, 10, 5, 5}), 25);
}

}  // namespace
}  // namespace host::desktop
