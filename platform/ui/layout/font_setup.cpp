#include "platform/ui/layout/font_setup.hpp"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ui/c_handles.hpp"

namespace ui::layout {

namespace {

using CharSetPtr = FcCharSetPtr;
using ConfigPtr = FcConfigPtr;

std::string familyOf(FcPattern* face, int n = 0) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(face, FC_FAMILY, n, &family) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(family);
}

FcCharSet* charsOf(FcPattern* face) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) == FcResultMatch ? chars : nullptr;
}

/// The fixed width of a face; 0 for a variable face, which carries a range.
int fixedWidth(FcPattern* face) {
  int width = 0;
  return FcPatternGetInteger(face, FC_WIDTH, 0, &width) == FcResultMatch ? width : 0;
}

bool otherWidth(FcPattern* face) {
  const int width = fixedWidth(face);
  return width != 0 && width != FC_WIDTH_NORMAL;
}

using FaceKey = std::pair<std::string, int>;

FaceKey keyOf(FcPattern* face) {
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(face, FC_FILE, 0, &file);
  FcPatternGetInteger(face, FC_INDEX, 0, &index);
  return {file ? reinterpret_cast<const char*>(file) : "", index};
}

/// Every character the normal-width faces of each family with other widths cover. Only
/// those families are merged: reading a face's characters costs more than the rest.
std::unordered_map<std::string, CharSetPtr> normalCoverage(const FcFontSet& faces) {
  std::unordered_map<std::string, CharSetPtr> coverage;
  for (int i = 0; i < faces.nfont; ++i) {
    if (otherWidth(faces.fonts[i])) coverage.try_emplace(familyOf(faces.fonts[i]));
  }
  for (int i = 0; i < faces.nfont; ++i) {
    if (fixedWidth(faces.fonts[i]) != FC_WIDTH_NORMAL) continue;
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

/// What to leave out: faces of a family (by any of its names) at a width, and the faces
/// that are to stay.
struct Trim {
  std::set<std::pair<std::string, int>> familyWidths;
  std::set<FaceKey> kept;
};

/// Redundant faces named by family and width. Families with a face of another width that
/// must stay are left whole, so no rule takes such a face.
Trim planTrim(const FcFontSet& faces) {
  const auto coverage = normalCoverage(faces);
  std::set<std::string> mixed;
  Trim trim;
  for (int i = 0; i < faces.nfont; ++i) {
    FcPattern* face = faces.fonts[i];
    if (!otherWidth(face)) continue;
    if (redundant(face, coverage)) {
      trim.familyWidths.emplace(familyOf(face), fixedWidth(face));
    } else {
      for (int n = 0; !familyOf(face, n).empty(); ++n) mixed.insert(familyOf(face, n));
    }
  }
  std::erase_if(trim.familyWidths, [&](const auto& rule) { return mixed.count(rule.first) > 0; });
  // A face keeps its place unless a rule, as fontconfig matches it, names it.
  for (int i = 0; i < faces.nfont; ++i) {
    FcPattern* face = faces.fonts[i];
    bool named = false;
    for (int n = 0; !named && !familyOf(face, n).empty(); ++n) {
      named = trim.familyWidths.count({familyOf(face, n), fixedWidth(face)}) > 0;
    }
    if (!named) trim.kept.insert(keyOf(face));
  }
  return trim;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

/// fontconfig's rejection rules for `trim`: a face goes when one pattern matches it, and
/// a pattern matches when each of its values does, so each family and width has its own.
std::string rejectionRules(const Trim& trim) {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                    "<fontconfig><selectfont><rejectfont>\n";
  for (const auto& [family, width] : trim.familyWidths) {
    xml += "<pattern><patelt name=\"family\"><string>" + escaped(family) + "</string></patelt><patelt name=\"width\"><int>" +
           std::to_string(width) + "</int></patelt></pattern>\n";
  }
  xml += "</rejectfont></selectfont></fontconfig>\n";
  return xml;
}

/// Whether `config`'s faces are exactly those `trim` keeps (fontconfig matched the names
/// as planned, case and spaces aside).
bool keepsExactly(FcConfig* config, const Trim& trim) {
  FcFontSet* faces = FcConfigGetFonts(config, FcSetSystem);
  if (!faces || faces->nfont != static_cast<int>(trim.kept.size())) return false;
  for (int i = 0; i < faces->nfont; ++i) {
    if (!trim.kept.count(keyOf(faces->fonts[i]))) return false;
  }
  return true;
}

ConfigPtr systemConfig() {
  ConfigPtr config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue) || !FcConfigBuildFonts(config.get())) return {};
  return config;
}

}  // namespace

FcConfig* loadTextFontConfig() {
  ConfigPtr config = systemConfig();
  if (!config) return nullptr;
  FcFontSet* faces = FcConfigGetFonts(config.get(), FcSetSystem);
  if (!faces) return config.release();
  const Trim trim = planTrim(*faces);
  if (trim.familyWidths.empty()) return config.release();
  // The faces are built again with the rule in place; the first list goes with the
  // rebuild. A rule that took more than planned leaves the system's set whole.
  const std::string rules = rejectionRules(trim);
  if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config.get()) || !keepsExactly(config.get(), trim)) {
    return systemConfig().release();
  }
  return config.release();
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
