/*
 * Converts between a text as written and its shaped form, which has soft hyphens before the
 * offsets in `at`; apply builds the shaped string, while shaped and source convert single offsets,
 * each walking `at` in order.
 */
#include "platform/ui/layout/soft_hyphens.hpp"

namespace ui::layout {

std::string SoftHyphens::apply(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + at.size() * kSoftHyphen.size());
  std::size_t from = 0;
  for (const std::size_t a : at) {
    // An offset below the previous one or past the end adds no hyphen.
    if (a < from || a > text.size()) continue;
    out.append(text.substr(from, a - from));
    out.append(kSoftHyphen);
    from = a;
  }
  out.append(text.substr(from));
  return out;
}

std::size_t SoftHyphens::shaped(std::size_t source) const {
  std::size_t before = 0;
  for (const std::size_t a : at) {
    // A hyphen at exactly `source` counts because it goes before that byte: with at {4, 7}, source
    // 4 maps to 4 + 2 = 6.
    if (a > source) break;
    ++before;
  }
  return source + before * kSoftHyphen.size();
}

std::size_t SoftHyphens::source(std::size_t shapedOffset) const {
  std::size_t inserted = 0;
  for (const std::size_t a : at) {
    const std::size_t hyphenAt = a + inserted * kSoftHyphen.size();
    if (shapedOffset < hyphenAt) break;
    // Inside a hyphen's bytes the written offset of the following byte comes back, e.g. shaped 5
    // with at {4} gives 4.
    if (shapedOffset < hyphenAt + kSoftHyphen.size()) return a;
    ++inserted;
  }
  return shapedOffset - inserted * kSoftHyphen.size();
}

}  // namespace ui::layout
