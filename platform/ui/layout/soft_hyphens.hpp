// Soft hyphens (U+00AD) put into a text where a word wider than its line may break: the
// text Pango shapes has them, the text as written does not. Offsets go both ways.
//
//   SoftHyphens h{{6}};                       // "Rechts|schutz"
//   std::string shaped = h.apply("Rechtsschutz");  // "Rechts\u00ADschutz"
//   h.source(h.shaped(7)) == 7;
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui::layout {

inline constexpr std::string_view kSoftHyphen = "\u00AD";

struct SoftHyphens {
  /// Byte offsets in the text as written before which a soft hyphen goes, ascending.
  std::vector<std::size_t> at;

  /// The text with the soft hyphens in.
  std::string apply(std::string_view text) const;
  /// Where the byte at `source` of the text as written lies in the shaped text.
  std::size_t shaped(std::size_t source) const;
  /// The offset in the text as written of `shaped`; an offset on an inserted hyphen is
  /// the one of the byte after it.
  std::size_t source(std::size_t shaped) const;

  friend bool operator==(const SoftHyphens&, const SoftHyphens&) = default;
};

}  // namespace ui::layout
