#include "platform/ui/font.hpp"

namespace ui {

const char* weightName(Font::Weight w) {
  switch (w) {
    case Font::Weight::ultraLight: return "ultraLight";
    case Font::Weight::thin: return "thin";
    case Font::Weight::light: return "light";
    case Font::Weight::regular: return "regular";
    case Font::Weight::medium: return "medium";
    case Font::Weight::semibold: return "semibold";
    case Font::Weight::bold: return "bold";
    case Font::Weight::heavy: return "heavy";
    case Font::Weight::black: return "black";
  }
  return "regular";
}

const char* designName(Font::Design d) {
  switch (d) {
    case Font::Design::standard: return "default";
    case Font::Design::serif: return "serif";
    case Font::Design::rounded: return "rounded";
  }
  return "default";
}

const char* familyName(Font::Design d) {
  switch (d) {
    case Font::Design::standard: return "Inter";
    case Font::Design::serif: return "Noto Serif";
    case Font::Design::rounded: return "Quicksand";
  }
  return "Inter";
}

int numericWeight(const Font& f) {
  if (f.design == Font::Design::rounded) {
    return f.weight >= Font::Weight::semibold ? 700 : 400;
  }
  switch (f.weight) {
    case Font::Weight::ultraLight: return 200;
    case Font::Weight::thin: return 100;
    case Font::Weight::light: return 300;
    case Font::Weight::regular: return 400;
    case Font::Weight::medium: return 500;
    case Font::Weight::semibold: return 600;
    case Font::Weight::bold: return 700;
    case Font::Weight::heavy: return 800;
    case Font::Weight::black: return 900;
  }
  return 400;
}

}  // namespace ui
