// The pieces the Today layouts are built from: the free-time figure, clock columns,
// slot rows, the hero slot, the day bar and due rows with their tick buttons. Each
// reads the palette from the environment and takes everything else as fields; they are
// the Today widget's own and used nowhere else.
//
//   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, {
//       today::NowHero{.slot = *hero, .now = now, .titleSize = 15},
//       today::DayBar{.plan = plan, .now = now, .height = 4},
//   });
#pragma once

#include <optional>
#include <string>

#include "data/snapshot.hpp"
#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/view.hpp"

namespace velloquin::today {

/// The big free-time figure ("2,5 h", "Frei", "Feierabend", "Ausgebucht") over a small
/// caption; `size` is the figure's font size.
struct FreeFigure {
  DayPlan plan;
  foundation::Date now;
  double size = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// A clock text that never shrinks, in a column at least `size` × 3.1 wide, so the
/// times of consecutive rows line up.
struct ClockText {
  std::string text;
  double size = 0;
  /// None: muted.
  std::optional<ui::Color> color;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// One slot as a row: start time, kind bar, title and (unless compact) "bis <end>".
/// A running slot is emphasised, a slot that is over fades.
struct SlotRow {
  PlanSlot slot;
  /// None: no time is known, so nothing runs and nothing is over.
  std::optional<foundation::Date> now;
  bool compact = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// The slot running now or coming next, large: "JETZT" or "ALS NÄCHSTES", the title
/// and its times with how long until it starts or how long it still runs.
struct NowHero {
  PlanSlot slot;
  foundation::Date now;
  double titleSize = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// The working hours as a bar `height` high, the slots as coloured segments and a
/// red marker at the present moment on today's plan.
struct DayBar {
  DayPlan plan;
  foundation::Date now;
  double height = 0;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

/// One due item: a tick button that ticks the task off in place, and the title as a
/// link to the task. `showLate` marks an overdue item with a pill instead of a red title.
struct DueCheckRow {
  DueBrief item;
  double size = 0;
  bool showLate = false;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

}  // namespace velloquin::today
