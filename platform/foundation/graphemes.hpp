// Cutting text by user-perceived characters (extended grapheme clusters), so an emoji
// with skin tone or a letter with combining accents counts once and is never split.
//
//   std::string head = foundation::prefixOfGraphemes("e\u0301te\u0301", 2);  // "e\u0301t"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

/// The first `count` grapheme clusters of UTF-8 `text` (all of it when shorter). Bytes
/// that are not UTF-8 come out as U+FFFD, so the result is always valid UTF-8.
std::string prefixOfGraphemes(std::string_view text, std::size_t count);

struct GraphemePrefix {
  std::string text;
  /// Clusters in `text`: `count`, or fewer when the whole input was shorter.
  std::size_t clusters = 0;
};
/// As `prefixOfGraphemes`, also telling how many clusters were taken.
GraphemePrefix graphemePrefix(std::string_view text, std::size_t count);

}  // namespace foundation
