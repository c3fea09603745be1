// Everything a widget view draws with: the palette, the shell and the shared components.
//
//   #include "design/components.hpp"
//   velloquin::WidgetShell([](const velloquin::Palette& p) { … velloquin::CountPill{.value = 3} … });
#pragma once

#include "design/components/add_link.hpp"
#include "design/components/check_circle.hpp"
#include "design/components/count_pill.hpp"
#include "design/components/dot.hpp"
#include "design/components/due_text.hpp"
#include "design/components/empty_state.hpp"
#include "design/components/hairline.hpp"
#include "design/components/more_rows.hpp"
#include "design/components/not_connected.hpp"
#include "design/components/numeric_transition.hpp"
#include "design/components/pill.hpp"
#include "design/components/progress_bar.hpp"
#include "design/components/progress_ring.hpp"
#include "design/components/project_icon.hpp"
#include "design/components/widget_header.hpp"
#include "design/components/yielding_row.hpp"
#include "design/hex_color.hpp"
#include "design/palette.hpp"
#include "design/palette_environment.hpp"
#include "design/widget_shell.hpp"
