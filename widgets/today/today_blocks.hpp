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

#include "widgets/today/day_bar.hpp"
#include "widgets/today/due_check_row.hpp"
#include "widgets/today/free_figure.hpp"
#include "widgets/today/now_hero.hpp"
#include "widgets/today/slot_row.hpp"
