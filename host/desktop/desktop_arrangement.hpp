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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/widget_positions.hpp"

namespace host::desktop {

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

/// A window manager put widget `id` at `actual` on the whole desktop, not where it was
/// asked to: that place is taken when it is clear of the others, else the widget moves on
/// to the nearest clear spot, as one dropped there would.
Arrangement arrangeAfterWindowManager(const std::vector<DesktopOutput>& outputs,
                                      const std::vector<WidgetToArrange>& widgets,
                                      const std::map<std::string, WidgetPlace>& known, const std::string& id,
                                      DesktopPoint actual);

/// A widget on its way under the pointer.
struct DragFrame {
  /// Where it is, on the output its window stays on while it moves.
  WidgetPlace place;
  /// Where its window goes meanwhile when not at `place`: wholly off its output, a layer
  /// surface would get no frame callbacks and the pointer's motion would stop coming, so it
  /// is parked with just its clear corner pixel on that output, the corner nearest to it.
  std::optional<WidgetPlace> windowAt;
  /// The other outputs it reaches over, with its corner on each, where stand-ins draw it.
  std::vector<WidgetPlace> standIns;
};

/// The widget at `dragged` on the whole desktop while its window stays on the output named
/// `home` (moving a layer surface to another output maps it anew and loses the pointer).
/// `parks`: a window wholly off its output is parked (layer surfaces). With `home` gone,
/// the output that shows most of it.
DragFrame dragFrame(const std::vector<DesktopOutput>& outputs, std::string_view home, const DesktopRect& dragged,
                    bool parks);

}  // namespace host::desktop
