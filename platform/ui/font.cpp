/*
 * Turns a Font into the face that is drawn. Names and numeric weights come from its enums. On its
 * first use in a thread, fontFace lists the installed upright, normal-width faces of the three
 * design families through fontconfig. chooseFace then picks the nearest weight by the CSS order,
 * and fontFace caches the choice per design and weight.
 */
#include "platform/ui/font.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/layout/font_setup.hpp"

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
  switch (f.weight) {
    // ultraLight maps to 200 and thin to 100, so thin is the lighter of the two even though it is
    // declared later.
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

namespace {

// Words a family name may end in when a weight is published as a family of its own.
constexpr std::array<std::string_view, 12> kWeightWords{
    "Thin", "ExtraLight", "Extra Light", "Light", "Medium", "SemiBold",
    "Semi Bold", "Bold", "ExtraBold", "Extra Bold", "Black", "Heavy"};

/// How well a family name belongs to `base`: 2 for `base` itself, 1 for `base` and a
/// weight word, 0 for anything else ("Noto Serif Display").
int belonging(std::string_view name, std::string_view base) {
  if (name == base) return 2;
  // The name must be longer than base plus a space, start with base and have a space right after
  // it. "Quicksand Medium" against "Quicksand" leaves "Medium", a weight word, which scores 1.
  // "Noto Serif Display" leaves "Display", which scores 0.
  if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != ' ') {
    return 0;
  }
  const std::string_view rest = name.substr(base.size() + 1);
  return std::find(kWeightWords.begin(), kWeightWords.end(), rest) != kWeightWords.end() ? 1 : 0;
}

/// Order of preference of a face's weight for `wanted`; lower is better.
std::pair<int, int> preference(int weight, int wanted) {
  // Ranks by tier first, then by distance. Wanting 600 from 400 and 700 gives 700 {1,100} against
  // 400 {2,200}, so bold wins. Wanting 100 from 300, 400 and 700 puts all three in tier 2, and the
  // nearest, 300, wins.
  if (weight == wanted) return {0, 0};
  // Wanted weights 400 to 500, 500 included, take this branch: heavier faces up to 500 first, then
  // lighter ones, then those above 500.
  if (wanted >= 400 && wanted <= 500) {
    if (weight > wanted && weight <= 500) return {1, weight - wanted};
    if (weight < wanted) return {2, wanted - weight};
    return {3, weight - wanted};
  }
  if (wanted > 500) return weight > wanted ? std::pair{1, weight - wanted} : std::pair{2, wanted - weight};
  return weight < wanted ? std::pair{1, wanted - weight} : std::pair{2, weight - wanted};
}

/// A face with a family name of one of the designs' families (what `chooseFace` can pick).
bool ofOurFamilies(FcPattern* face) {
  FcChar8* family = nullptr;
  // A face can carry several family names; fontconfig returns them one by one by index `n` until
  // there is no match.
  for (int n = 0; FcPatternGetString(face, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
    const std::string_view name = reinterpret_cast<const char*>(family);
    for (const Font::Design design : {Font::Design::standard, Font::Design::serif, Font::Design::rounded}) {
      if (belonging(name, familyName(design)) > 0) return true;
    }
  }
  return false;
}

std::vector<InstalledFace> installedFaces() {
  std::vector<InstalledFace> faces;
  FcConfig* config = layout::textFontConfig();
  // Listing copies every face's names; only our families' faces are listed, in their order.
  const FcFontSetPtr ours(FcFontSetCreate());
  if (FcFontSet* all = FcConfigGetFonts(config, FcSetSystem)) {
    for (int i = 0; i < all->nfont; ++i) {
      if (!ofOurFamilies(all->fonts[i])) continue;
      // The set takes the reference over only when it takes the face.
      FcPatternReference(all->fonts[i]);
      // If FcFontSetAdd fails, the handle still owns the extra reference. On success, release()
      // gives that reference up to the set.
      FcPatternPtr face(all->fonts[i]);
      if (FcFontSetAdd(ours.get(), face.get())) face.release();
    }
  }
  // The pattern keeps only roman, normal-width faces, and the object set asks just for family and
  // weight.
  const FcPatternPtr pattern(FcPatternCreate());
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  const FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, nullptr));
  FcFontSet* sets[] = {ours.get()};
  if (const FcFontSetPtr set{FcFontSetList(config, sets, 1, pattern.get(), objects.get())}) {
    for (int i = 0; i < set->nfont; ++i) {
      InstalledFace face;
      FcChar8* family = nullptr;
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        face.families.emplace_back(reinterpret_cast<const char*>(family));
      }
      // Stays regular when the face has no weight. The fontconfig weight is then converted to the
      // OpenType (CSS-style) scale and rounded to an integer.
      double weight = FC_WEIGHT_REGULAR;
      FcPatternGetDouble(set->fonts[i], FC_WEIGHT, 0, &weight);
      face.weight = static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight)));
      // Faces that list no family name are dropped.
      if (!face.families.empty()) faces.push_back(std::move(face));
    }
  }
  return faces;
}

}  // namespace

FontFace chooseFace(const std::string& base, int weight, const std::vector<InstalledFace>& faces) {
  std::optional<FontFace> best;
  std::tuple<int, int, int> bestRank{};
  for (const InstalledFace& face : faces) {
    const std::string* name = nullptr;
    int fit = 0;
    for (const std::string& family : face.families) {
      // Keeps the face's best-belonging family name. A face listing both "Noto Serif" and "Noto
      // Serif Medium" is named by "Noto Serif" (score 2).
      if (const int b = belonging(family, base); b > fit) {
        fit = b;
        name = &family;
      }
    }
    // Faces with no family belonging to `base` are never candidates.
    if (!name) continue;
    const auto [tier, distance] = preference(face.weight, weight);
    // Among faces of equal weight, one under the family's own name wins.
    const std::tuple<int, int, int> rank{tier, distance, -fit};
    // The comparison is strict, so when ranks are fully equal the earlier face in `faces` wins.
    if (!best || rank < bestRank) {
      best = FontFace{*name, face.weight};
      bestRank = rank;
    }
  }
  // With no face of `base`, the result is base at the requested weight, as in the "nothing
  // installed" case.
  return best.value_or(FontFace{base, weight});
}

FontFace fontFace(const Font& f) {
  // The faces are listed only once per thread, on its first call, so fonts installed after that
  // are not seen by that thread.
  thread_local std::vector<InstalledFace> faces = installedFaces();
  // The cache key is design and numeric weight only, since size and monospaced digits do not
  // change which face is chosen.
  thread_local std::map<std::pair<Font::Design, int>, FontFace> chosen;
  const int weight = numericWeight(f);
  const auto key = std::pair{f.design, weight};
  auto found = chosen.find(key);
  if (found == chosen.end()) found = chosen.emplace(key, chooseFace(familyName(f.design), weight, faces)).first;
  return found->second;
}

}  // namespace ui
