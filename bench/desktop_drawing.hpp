// What the desktop host's GUI thread does with a widget's new entry, for the benchmarks:
// lays it out and draws it into an image surface of the widget's size, as a window's draw
// handler does (no PNG), and keeps the entry, and the snapshot it holds, until the
// widget's next one replaces it.
//
//   bench::DesktopDrawing screen;
//   screen.draw(placed, widget, entry);
//   bench::SurfaceOutput output;   // a live host's output that draws so
#pragma once

#include <map>
#include <string>

#include "host/output.hpp"

namespace bench {

class DesktopDrawing {
 public:
  /// Throws when the entry cannot be laid out.
  void draw(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget,
            widgetkit::AnyTimelineEntry entry);
  std::size_t drawn() const { return drawn_; }

 private:
  std::map<std::string, widgetkit::AnyTimelineEntry> shown_;
  std::size_t drawn_ = 0;
};

class SurfaceOutput final : public host::HostOutput {
 public:
  bool show(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget,
            const widgetkit::AnyTimelineEntry& entry, bool) override {
    screen.draw(placed, widget, entry);
    return true;
  }
  std::string description() const override { return "in Flächen"; }
  void withdraw(const widgetkit::InstalledWidget&) override {}

  DesktopDrawing screen;
};

}  // namespace bench
