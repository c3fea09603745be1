#include "platform/ui/layout/hyphenation.hpp"

#include <gtest/gtest.h>
#include <hyphen.h>

#include <string>

namespace ui::layout {
namespace {

/// `word` with "-" at its points.
std::string hyphenated(const std::string& word, const std::vector<std::size_t>& points) {
  std::string out;
  std::size_t from = 0;
  for (const std::size_t p : points) {
    out += word.substr(from, p - from) + "-";
    from = p;
  }
  return out + word.substr(from);
}

struct WordCase {
  const char* word;
  const char* hyphenated;
};

TEST(Hyphenation, GermanWordsBreakWhereTheDictionarySays) {
  ASSERT_TRUE(hyphenationAvailable()) << kHyphenationDictionary << " (hyphen-de) is not installed";
  const WordCase cases[] = {
      {"Rechtsschutzversicherungsgesellschaften", "Rechts-schutz-ver-si-che-rungs-ge-sell-schaf-ten"},
      {"Interviewtranskript", "In-ter-view-tran-skript"},
      {"Literaturrecherche", "Li-te-ra-tur-re-cher-che"},
      {"Emissionshandel", "Emis-si-ons-han-del"},
      {"Werkstudentenjob", "Werk-stu-den-ten-job"},
      {"Donaudampfschifffahrtsgesellschaftskapitänsmütze",
       "Do-nau-dampf-schiff-fahrts-ge-sell-schafts-ka-pi-täns-müt-ze"},
      // Capitals and umlauts as in lower case; points are byte offsets of the word as written.
      {"ÜBERARBEITUNG", "ÜBER-AR-BEI-TUNG"},
      {"Straße", "Stra-ße"},
      // Too short to break, or no point in it.
      {"Abend", "Abend"},
      {"ab", "ab"},
      // Not a word the dictionary can spell: Hebrew, Arabic, Greek, digits, blanks.
      {"פרויקטים", "פרויקטים"},
      {"المشروعات", "المشروعات"},
      {"Λογοτεχνία", "Λογοτεχνία"},
      {"Kapitel12", "Kapitel12"},
      {"Zeichen projekt", "Zeichen projekt"},
      {"", ""},
      // Not UTF-8.
      {"Stra\xdf" "enbahn", "Stra\xdf" "enbahn"},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(hyphenated(c.word, hyphenationPoints(c.word)), c.hyphenated) << c.word;
    // Asked again, from the cache: the same.
    EXPECT_EQ(hyphenated(c.word, hyphenationPoints(c.word)), c.hyphenated) << c.word;
  }
}

TEST(Hyphenation, NoDictionaryNoPoints) {
  EXPECT_TRUE(hyphenationPointsIn("/nonexistent/hyph_de_DE.dic", "Werkstudentenjob").empty());
}

// Each word is hyphenated by a dictionary of only the patterns that match inside it;
// libhyphen with the whole dictionary (seconds to load) must agree.
TEST(Hyphenation, OnlyThePatternsInsideAWordDecideAsTheWholeDictionaryWould) {
  HyphenDict* whole = hnj_hyphen_load(kHyphenationDictionary);
  ASSERT_NE(whole, nullptr) << kHyphenationDictionary;
  for (const std::string word :
       {"rechtsschutzversicherungsgesellschaften", "interviewtranskript", "werkstudentenjob",
        "donaudampfschifffahrtsgesellschaftskapitänsmütze", "überarbeitung", "stadtentwicklungsforschung",
        "großwohnsiedlungen", "abend"}) {
    // The dictionary spells in ISO 8859-1.
    std::string latin1;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const auto c = static_cast<unsigned char>(word[i]);
      if (c == 0xC3) latin1.push_back(static_cast<char>(0x40 + static_cast<unsigned char>(word[++i])));
      else latin1.push_back(static_cast<char>(c));
    }
    std::vector<char> hyphens(latin1.size() + 5, 0);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    ASSERT_EQ(hnj_hyphen_hyphenate3(whole, latin1.c_str(), static_cast<int>(latin1.size()), hyphens.data(), nullptr,
                                    &rep, &pos, &cut, 2, 2, 2, 2),
              0);
    EXPECT_EQ(rep, nullptr) << word;
    std::vector<std::size_t> expected;
    std::size_t byte = 0;
    for (std::size_t i = 0; i + 1 < latin1.size(); ++i) {
      byte += static_cast<unsigned char>(latin1[i]) >= 0x80 ? 2 : 1;
      if (hyphens[i] & 1) expected.push_back(byte);
    }
    EXPECT_EQ(hyphenationPointsIn(kHyphenationDictionary, word), expected) << word;
  }
  hnj_hyphen_free(whole);
}

}  // namespace
}  // namespace ui::layout
