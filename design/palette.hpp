// The named colours every widget view draws with, for one colour scheme and rendering
// mode. In full colour it is a warm paper-and-ink set (one for light, one for dark); in
// the tinted modes it falls back to the platform's adaptive primary and secondary colours
// at fixed opacities, so the host's tinting still reads.
//
//   velloquin::Palette p = velloquin::Palette::make(ui::ColorScheme::dark,
//                                                   ui::WidgetRenderingMode::fullColor);
//   ui::Text("Heute").foregroundStyle(p.accent);
//   std::optional<ui::Color> flag = p.prio(task.prio);   // none: draw no priority mark
#pragma once

#include <optional>

#include "platform/ui/color.hpp"

namespace velloquin {

struct Palette {
  ui::Color paper;       // ground of the widget, under the sheen
  ui::Color card;        // surface tone
  ui::Color well;        // second surface tone
  ui::Color text;        // default foreground
  ui::Color muted;       // secondary text, default pill tint
  ui::Color faint;       // tertiary text, open tick circles
  ui::Color line;        // hairlines, progress tracks
  ui::Color accent;      // headers, rings, bars, due today
  ui::Color accent2;     // second accent
  ui::Color accentSoft;  // soft accent fill
  ui::Color olive;       // olive tone
  ui::Color ok;          // done
  ui::Color danger;      // overdue
  ui::Color onFill;      // text and marks on a solid accent, ok or danger fill
  bool isDark = false;
  bool fullColor = true;

  /// The palette for a scheme and mode; the only way to get one.
  static Palette make(ui::ColorScheme scheme, ui::WidgetRenderingMode mode);

  /// The colour of a task priority: 1 red, 2 orange, 3 blue in full colour (others none);
  /// in a tinted mode every present priority is primary. No priority, no colour.
  std::optional<ui::Color> prio(std::optional<int> priority) const;

  /// A solid fill that carries `onFill` ink (a done circle, today's date, a button). In
  /// the tinted modes a solid fill would take the ink's own colour and swallow it, so it
  /// turns into a light wash of the ink there.
  ui::Color solidFill(const ui::Color& fullColorFill) const;

  /// A colour given from outside (an event's own colour) as ink for a mark on the paper:
  /// itself when it reads there at 3:1, else mixed towards the text colour until it does.
  /// Tinted modes recolour everything anyway, so there it stays as it is.
  ui::Color legibleOnPaper(const ui::Color& ink) const;

 private:
  // Not an aggregate: a palette is only ever made by `make`.
  Palette() = default;
};

}  // namespace velloquin
