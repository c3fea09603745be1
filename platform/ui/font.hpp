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
#include <vector>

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
/// CSS-style numeric weight (400 regular, 500 medium, 600 semibold…) the font asks for.
int numericWeight(const Font& f);

/// An installed face: every family name fontconfig gives it, and its CSS-style weight.
struct InstalledFace {
  std::vector<std::string> families;
  int weight = 400;
};

/// What is drawn for a font: the family to ask for and the weight of the face chosen.
struct FontFace {
  std::string family;
  int weight = 400;
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

/// The face of `base` nearest to `weight` by the CSS rules (400–500: up to 500 first, then
/// lighter, then heavier; above 500: heavier first; below 400: lighter first). Faces count
/// when a family name is `base` itself or `base` and a weight ("Quicksand Medium"), so a
/// weight some fonts publish as a family of its own is found too. Without any face of
/// `base`: `base` at `weight`.
FontFace chooseFace(const std::string& base, int weight, const std::vector<InstalledFace>& faces);

/// The installed upright, normal-width face drawn for `f`, asked of fontconfig once per
/// family and weight.
FontFace fontFace(const Font& f);

}  // namespace ui
