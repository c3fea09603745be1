#include "platform/ui/font.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Quicksand as Debian ships it: Medium and Light are families of their own.
const std::vector<InstalledFace> kQuicksand = {
    {{"Quicksand"}, 400}, {{"Quicksand"}, 700}, {{"Quicksand Medium"}, 500}, {{"Quicksand Light"}, 300}};
// Noto Serif with only its core faces, and a sibling family that must not count.
const std::vector<InstalledFace> kSerifCore = {
    {{"Noto Serif"}, 400}, {{"Noto Serif"}, 700}, {{"Noto Serif Display"}, 500}, {{"Noto Serif Display"}, 600}};
// Noto Serif with every weight: each face also names its weight as a family.
const std::vector<InstalledFace> kSerifAll = {{{"Noto Serif"}, 400},
                                              {{"Noto Serif", "Noto Serif Medium"}, 500},
                                              {{"Noto Serif", "Noto Serif SemiBold"}, 600},
                                              {{"Noto Serif"}, 700}};

struct FaceCase {
  const char* name;
  const std::vector<InstalledFace>* faces;
  const char* base;
  int weight;
  FontFace expected;
};

TEST(FontFaceChoice, FindsTheNearestWeightAcrossTheFamilysFaces) {
  const std::vector<FaceCase> cases = {
      {"medium as its own family", &kQuicksand, "Quicksand", 500, {"Quicksand Medium", 500}},
      {"semibold rounds up to bold", &kQuicksand, "Quicksand", 600, {"Quicksand", 700}},
      {"regular stays regular", &kQuicksand, "Quicksand", 400, {"Quicksand", 400}},
      {"light as its own family", &kQuicksand, "Quicksand", 300, {"Quicksand Light", 300}},
      {"thin takes the lightest", &kQuicksand, "Quicksand", 100, {"Quicksand Light", 300}},
      {"heavy takes the boldest", &kQuicksand, "Quicksand", 800, {"Quicksand", 700}},
      {"medium falls back to regular", &kSerifCore, "Noto Serif", 500, {"Noto Serif", 400}},
      {"semibold falls back to bold", &kSerifCore, "Noto Serif", 600, {"Noto Serif", 700}},
      {"medium under the family's own name", &kSerifAll, "Noto Serif", 500, {"Noto Serif", 500}},
      {"semibold under the family's own name", &kSerifAll, "Noto Serif", 600, {"Noto Serif", 600}},
      {"nothing installed", &kSerifCore, "Inter", 500, {"Inter", 500}},
  };
  for (const FaceCase& c : cases) {
    EXPECT_EQ(chooseFace(c.base, c.weight, *c.faces), c.expected) << c.name;
  }
}

TEST(FontFaceChoice, DrawsTheInstalledWeightsTheDesignsAskFor) {
  // The fonts the setup installs give every weight the views use.
  EXPECT_EQ(fontFace(Font::system(12, Font::Weight::medium, Font::Design::rounded)),
            (FontFace{"Quicksand Medium", 500}));
  EXPECT_EQ(fontFace(Font::system(12, Font::Weight::semibold, Font::Design::serif)), (FontFace{"Noto Serif", 600}));
  EXPECT_EQ(fontFace(Font::system(12, Font::Weight::medium, Font::Design::serif)), (FontFace{"Noto Serif", 500}));
  EXPECT_EQ(fontFace(Font::system(12, Font::Weight::semibold)), (FontFace{"Inter", 600}));
}

}  // namespace
}  // namespace ui
