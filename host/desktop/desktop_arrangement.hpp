// Where each placed widget goes on the desktop's outputs, without any toolkit: used at
// the start, when widgets are placed, resized or dropped, and when outputs come or go.
//
// One rule for every change: no widget ends on top of another. A remembered place on a
// present output is kept unless an earlier widget already covers it. A place on an output
// that is gone is pulled onto the first output; a widget partly off its output is pulled
// back inside, a gap from the edge; those, a widget that changed size or was dropped and
// one that covers another then move to the nearest spot clear of the others. New widgets
// go, in the order given, to the first clear spot in rows on the first output, then the
// others. When nothing is clear, widgets cascade down from the corner, each on a step no
// other widget holds; a widget on such a step keeps it, so the cascade goes on from the
// widgets already cascaded, also after a restart.
//
//   auto arranged = host::desktop::arrangeWidgets(outputs, {{"a", 170, 170}, {"b", 364, 170, true}}, known);
//   arranged.places;   // every widget's place, to be saved
//   arranged.onScreen; // and its top-left corner on the whole desktop
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/desktop/widget_positions.hpp"

namespace host::desktop {

struct DesktopOutput {
  std::string name;
  /// The whole output and the part of it free of panels, on the whole desktop.
  DesktopRect geometry;
  DesktopRect workArea;
};

struct WidgetToArrange {
  std::string id;
  int width = 0;
  int height = 0;
  /// Its size or place changed since its place was kept (resized, dropped): it may now
  /// cover a neighbour, and it is the one that gives way.
  bool changed = false;
};

struct Arrangement {
  std::map<std::string, WidgetPlace> places;
  std::map<std::string, DesktopPoint> onScreen;
};

/// The space kept between widgets and from an output's edge.
inline constexpr int kWidgetGap = 16;
/// How far each cascaded widget sits below and right of the one before.
inline constexpr int kCascadeStep = 32;

/// `outputs`: the first is the primary one; none stands for one 1280 × 800 output.
/// `widgets`: every placed widget, new ones in the order they are to be placed.
/// `known`: remembered places (others are ignored).
Arrangement arrangeWidgets(const std::vector<DesktopOutput>& outputs, const std::vector<WidgetToArrange>& widgets,
                           const std::map<std::string, WidgetPlace>& known);

}  // namespace host::desktop
