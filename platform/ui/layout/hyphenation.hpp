// Where a word may be hyphenated, from the system's German hyphenation dictionary
// (libhyphen's patterns, Debian's hyphen-de).
//
// Loading the whole pattern file into libhyphen takes seconds, so the file is read once
// as plain lines and each word is hyphenated by a dictionary of only the patterns that
// can match inside it. The result is the same: a pattern that is no substring of the word
// never applies, and libhyphen's files already combine each pattern with those inside it.
// Results are cached per thread and word.
//
// Only words the dictionary can spell are hyphenated (for German: Latin letters); any
// other word, or every word when the dictionary is not installed, has no points.
//
//   hyphenationPoints("Werkstudentenjob")  // {4, 7, 10, 13}: Werk-stu-den-ten-job
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace ui::layout {

/// The dictionary the widgets hyphenate with.
inline constexpr const char* kHyphenationDictionary = "/usr/share/hyphen/hyph_de_DE.dic";

/// Byte offsets inside `word` (UTF-8 letters, no blanks) after which it may break with a
/// hyphen, ascending; empty when it may not break or is not a word the dictionary knows
/// how to spell.
std::vector<std::size_t> hyphenationPoints(std::string_view word);

/// Whether the dictionary could be read (texts keep their plain break rules otherwise).
bool hyphenationAvailable();

/// The points as `hyphenationPoints`, from the dictionary at `path` (no cache); for tests.
std::vector<std::size_t> hyphenationPointsIn(const std::filesystem::path& path, std::string_view word);

}  // namespace ui::layout
