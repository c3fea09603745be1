#include "platform/ui/layout/font_setup.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace ui::layout {

namespace {

struct CharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

std::string familyOf(FcPattern* face) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(family);
}

FcCharSet* charsOf(FcPattern* face) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) == FcResultMatch ? chars : nullptr;
}

/// Every character the normal-width faces of each family cover.
std::unordered_map<std::string, CharSetPtr> normalCoverage(const FcFontSet& faces) {
  std::unordered_map<std::string, CharSetPtr> coverage;
  for (int i = 0; i < faces.nfont; ++i) {
    int width = 0;
    FcCharSet* chars = charsOf(faces.fonts[i]);
    if (FcPatternGetInteger(faces.fonts[i], FC_WIDTH, 0, &width) != FcResultMatch || width != FC_WIDTH_NORMAL ||
        !chars)
      continue;
    CharSetPtr& all = coverage[familyOf(faces.fonts[i])];
    if (!all) all.reset(FcCharSetCreate());
    FcCharSetMerge(all.get(), chars, nullptr);
  }
  return coverage;
}

/// A fixed width other than normal (variable faces carry a range and stay), of a family
/// whose normal faces have every character of it.
bool redundant(FcPattern* face, const std::unordered_map<std::string, CharSetPtr>& coverage) {
  int width = 0;
  if (FcPatternGetInteger(face, FC_WIDTH, 0, &width) != FcResultMatch || width == FC_WIDTH_NORMAL) return false;
  const auto family = coverage.find(familyOf(face));
  FcCharSet* chars = charsOf(face);
  return family != coverage.end() && chars && FcCharSetIsSubset(chars, family->second.get());
}

}  // namespace

FcConfig* loadTextFontConfig() {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  // fontconfig's own rejection rules are matched one by one against every face, which
  // costs more than the sorts they would spare; so the freshly built list, which nothing
  // else has seen yet, is thinned here. A face leaves the list as the list's own
  // destruction would release it.
  FcFontSet* faces = FcConfigGetFonts(config, FcSetSystem);
  if (!faces) return config;
  const auto coverage = normalCoverage(*faces);
  int kept = 0;
  for (int i = 0; i < faces->nfont; ++i) {
    if (redundant(faces->fonts[i], coverage))
      FcPatternDestroy(faces->fonts[i]);
    else
      faces->fonts[kept++] = faces->fonts[i];
  }
  faces->nfont = kept;
  return config;
}

FcConfig* textFontConfig() {
  static FcConfig* const config = [] {
    FcConfig* loaded = loadTextFontConfig();
    // Made current too, so Pango does not load the system configuration a second time.
    if (loaded) FcConfigSetCurrent(loaded);
    return loaded;
  }();
  return config;
}

}  // namespace ui::layout
