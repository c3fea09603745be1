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

/// A fixed width other than normal (variable faces carry a range and stay).
bool otherWidth(FcPattern* face) {
  int width = 0;
  return FcPatternGetInteger(face, FC_WIDTH, 0, &width) == FcResultMatch && width != FC_WIDTH_NORMAL;
}

/// Every character the normal-width faces of each family with other widths cover. Only
/// those families are merged: reading a face's characters costs more than the rest.
std::unordered_map<std::string, CharSetPtr> normalCoverage(const FcFontSet& faces) {
  std::unordered_map<std::string, CharSetPtr> coverage;
  for (int i = 0; i < faces.nfont; ++i) {
    if (otherWidth(faces.fonts[i])) coverage.try_emplace(familyOf(faces.fonts[i]));
  }
  for (int i = 0; i < faces.nfont; ++i) {
    int width = 0;
    if (FcPatternGetInteger(faces.fonts[i], FC_WIDTH, 0, &width) != FcResultMatch || width != FC_WIDTH_NORMAL) {
      continue;
    }
    const auto family = coverage.find(familyOf(faces.fonts[i]));
    FcCharSet* chars = family == coverage.end() ? nullptr : charsOf(faces.fonts[i]);
    if (!chars) continue;
    CharSetPtr& all = family->second;
    if (!all) all.reset(FcCharSetCreate());
    FcCharSetMerge(all.get(), chars, nullptr);
  }
  return coverage;
}

/// A face of another width whose family's normal faces have every character of it.
bool redundant(FcPattern* face, const std::unordered_map<std::string, CharSetPtr>& coverage) {
  if (!otherWidth(face)) return false;
  const auto family = coverage.find(familyOf(face));
  FcCharSet* chars = charsOf(face);
  return family != coverage.end() && family->second && chars && FcCharSetIsSubset(chars, family->second.get());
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
