#include "platform/ui/layout/hyphenation.hpp"

#include <glib.h>
#include <hyphen.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>

namespace ui::layout {

namespace {

// Longer "words" (pasted codes, links) are not worth hyphenating.
constexpr std::size_t kLongestWord = 64;
// A word's cached points; past this many words the cache starts afresh.
constexpr std::size_t kCachedWords = 4096;
// Letters kept together at either end of a word and of each part of a compound.
constexpr int kLeastLettersAtBreak = 2;

/// FNV-1a of the letters of a piece of a word, or of those a pattern matches (its digits
/// and the replacement after "/" of a non-standard pattern left out); and their count.
struct LetterHash {
  std::uint64_t hash = 14695981039346656037ull;
  std::size_t letters = 0;
};
LetterHash letterHash(std::string_view text, bool pattern) {
  LetterHash h;
  for (const char c : text) {
    if (pattern && c == '/') break;
    if (pattern && c >= '0' && c <= '9') continue;
    h.hash = (h.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    ++h.letters;
  }
  return h;
}

/// The letters a pattern matches: its text without the digits (and without the
/// replacement after "/" of a non-standard pattern).
std::string lettersOf(std::string_view pattern) {
  std::string key;
  for (const char c : pattern.substr(0, pattern.find('/'))) {
    if (c < '0' || c > '9') key.push_back(c);
  }
  return key;
}

/// A pattern file read as lines: its charset, and per level (libhyphen's NEXTLEVEL) the
/// option lines and the patterns, sorted by the hash of the letters they match.
struct PatternFile {
  std::string text;
  std::string charset;
  struct Pattern {
    std::uint64_t letters;
    std::string_view line;
    friend bool operator<(const Pattern& a, const Pattern& b) { return a.letters < b.letters; }
  };
  struct Level {
    std::string options;
    std::vector<Pattern> patterns;
  };
  std::vector<Level> levels;
  std::size_t longestKey = 0;

  bool latin1() const { return charset.find("8859-1") != std::string::npos; }
};

bool isOption(std::string_view line) {
  for (const char* keyword : {"LEFTHYPHENMIN", "RIGHTHYPHENMIN", "COMPOUNDLEFTHYPHENMIN",
                              "COMPOUNDRIGHTHYPHENMIN", "NOHYPHEN"}) {
    if (line.starts_with(keyword)) return true;
  }
  return false;
}

std::unique_ptr<PatternFile> readPatternFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto file = std::make_unique<PatternFile>();
  std::ostringstream content;
  content << in.rdbuf();
  file->text = std::move(content).str();
  file->levels.emplace_back();
  const std::string_view text = file->text;
  bool first = true;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (first) {
      file->charset = std::string(line);
      first = false;
      continue;
    }
    if (line.empty() || line.front() == '%' || line.front() == '#') continue;
    if (line.starts_with("NEXTLEVEL")) {
      file->levels.emplace_back();
    } else if (isOption(line)) {
      file->levels.back().options += std::string(line) + '\n';
    } else {
      const LetterHash letters = letterHash(line, true);
      file->longestKey = std::max(file->longestKey, letters.letters);
      file->levels.back().patterns.push_back({letters.hash, line});
    }
  }
  if (first) return nullptr;
  for (auto& level : file->levels) std::sort(level.patterns.begin(), level.patterns.end());
  return file;
}

/// `word` in lower case as the dictionary spells it, one byte or UTF-8 sequence per
/// character, with the byte offset in `word` after each character; none when a character
/// is no letter the dictionary can spell.
struct Spelled {
  std::string text;
  std::vector<std::size_t> endOfCharacter;
};

std::optional<Spelled> spell(std::string_view word, bool latin1) {
  if (word.empty() || !g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr)) return std::nullopt;
  Spelled out;
  const char* p = word.data();
  const char* end = word.data() + word.size();
  while (p < end) {
    const gunichar c = g_utf8_get_char(p);
    p = g_utf8_next_char(p);
    if (!g_unichar_isalpha(c)) return std::nullopt;
    const gunichar lower = g_unichar_tolower(c);
    if (latin1) {
      if (lower > 0xFF) return std::nullopt;
      out.text.push_back(static_cast<char>(lower));
    } else {
      char bytes[6];
      out.text.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(lower, bytes)));
    }
    out.endOfCharacter.push_back(static_cast<std::size_t>(p - word.data()));
  }
  return out;
}

/// A dictionary in libhyphen's format holding only the patterns that match inside
/// `spelled` (with its word-boundary dots).
std::string dictionaryFor(const PatternFile& file, const std::string& spelled) {
  const std::string bounded = "." + spelled + ".";
  std::string out = file.charset + '\n';
  for (std::size_t level = 0; level < file.levels.size(); ++level) {
    const PatternFile::Level& l = file.levels[level];
    if (level > 0) out += "NEXTLEVEL\n";
    out += l.options;
    for (std::size_t start = 0; start < bounded.size(); ++start) {
      const std::size_t longest = std::min(file.longestKey, bounded.size() - start);
      for (std::size_t length = 1; length <= longest; ++length) {
        const std::string_view piece = std::string_view(bounded).substr(start, length);
        const auto [from, to] = std::equal_range(l.patterns.begin(), l.patterns.end(),
                                                 PatternFile::Pattern{letterHash(piece, false).hash, {}});
        for (auto it = from; it != to; ++it) {
          if (lettersOf(it->line) != piece) continue;  // the same hash, other letters
          out += it->line;
          out += '\n';
        }
      }
    }
  }
  return out;
}

struct HyphenDictDeleter {
  void operator()(HyphenDict* d) const noexcept { hnj_hyphen_free(d); }
};

/// Frees what libhyphen allocated for a non-standard hyphenation.
struct Replacements {
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  int size = 0;
  ~Replacements() {
    if (rep) {
      for (int i = 0; i < size; ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
  }
};

std::vector<std::size_t> pointsWith(const PatternFile& file, std::string_view word) {
  if (word.size() > kLongestWord * 4) return {};
  const std::optional<Spelled> spelled = spell(word, file.latin1());
  if (!spelled || spelled->endOfCharacter.size() < 2 * kLeastLettersAtBreak ||
      spelled->endOfCharacter.size() > kLongestWord) {
    return {};
  }
  std::string dictionary = dictionaryFor(file, spelled->text);
  FILE* in = fmemopen(dictionary.data(), dictionary.size(), "r");
  if (!in) return {};
  const std::unique_ptr<HyphenDict, HyphenDictDeleter> dict(hnj_hyphen_load_file(in));
  std::fclose(in);
  if (!dict) return {};
  const int size = static_cast<int>(spelled->text.size());
  std::vector<char> hyphens(spelled->text.size() + 5, 0);
  Replacements replaced;
  replaced.size = size;
  if (hnj_hyphen_hyphenate3(dict.get(), spelled->text.c_str(), size, hyphens.data(), nullptr, &replaced.rep,
                            &replaced.pos, &replaced.cut, kLeastLettersAtBreak, kLeastLettersAtBreak,
                            kLeastLettersAtBreak, kLeastLettersAtBreak) != 0) {
    return {};
  }
  std::vector<std::size_t> points;
  const std::size_t characters = spelled->endOfCharacter.size();
  for (std::size_t i = 0; i + 1 < characters; ++i) {
    // A break that changes the letters around it (old spellings) cannot be shown by a
    // hyphen alone.
    if (replaced.rep && replaced.rep[i]) continue;
    if (hyphens[i] & 1) points.push_back(spelled->endOfCharacter[i]);
  }
  return points;
}

const PatternFile* systemPatterns() {
  static const std::unique_ptr<PatternFile> file = readPatternFile(kHyphenationDictionary);
  return file.get();
}

}  // namespace

std::vector<std::size_t> hyphenationPoints(std::string_view word) {
  const PatternFile* file = systemPatterns();
  if (!file) return {};
  thread_local std::unordered_map<std::string, std::vector<std::size_t>> cache;
  std::string key(word);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kCachedWords) cache.clear();
  std::vector<std::size_t> points = pointsWith(*file, word);
  cache.emplace(std::move(key), points);
  return points;
}

bool hyphenationAvailable() { return systemPatterns() != nullptr; }

std::vector<std::size_t> hyphenationPointsIn(const std::filesystem::path& path, std::string_view word) {
  const std::unique_ptr<PatternFile> file = readPatternFile(path);
  return file ? pointsWith(*file, word) : std::vector<std::size_t>{};
}

}  // namespace ui::layout
