// Fonts of the view layer: the system font by size, weight and design.
//
// The default design is Inter, serif is Noto Serif, rounded is Quicksand; monospaced
// digits switch on the font's tabular figures.
//
//   ui::Font title = ui::Font::system(14, ui::Font::Weight::semibold, ui::Font::Design::serif);
//   ui::Font count = ui::Font::system(10.5, ui::Font::Weight::semibold,
//                                     ui::Font::Design::rounded).monospacedDigit();
#pragma once

#include <string>

namespace ui {

struct Font {
  enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
  enum class Design { standard, serif, rounded };

  double size = 13;
  Weight weight = Weight::regular;
  Design design = Design::standard;
  bool monospacedDigits = false;

  static Font system(double size, Weight weight = Weight::regular,
                     Design design = Design::standard) {
    return Font{size, weight, design, false};
  }
  Font monospacedDigit() const {
    Font f = *this;
    f.monospacedDigits = true;
    return f;
  }
  Font withWeight(Weight w) const {
    Font f = *this;
    f.weight = w;
    return f;
  }
  Font scaled(double factor) const {
    Font f = *this;
    f.size *= factor;
    return f;
  }
  friend bool operator==(const Font&, const Font&) = default;
};

const char* weightName(Font::Weight w);
const char* designName(Font::Design d);
/// The fontconfig family drawn for a design.
const char* familyName(Font::Design d);
/// CSS-style numeric weight (400 regular, 600 semibold…) actually requested from the
/// font; the rounded family has only regular and bold.
int numericWeight(const Font& f);

}  // namespace ui
