#include "data/snapshot.hpp"

namespace velloquin {

Opt<double> ProjectItem::fraction() const {
  if (progress && progress->pct) return static_cast<double>(*progress->pct) / 100.0;
  // Sum in floating point: counts near the 64-bit limit must not overflow.
  const double d = static_cast<double>(done.value_or(0));
  const double o = static_cast<double>(open.value_or(0));
  if (d + o >= 1) return d / (d + o);
  return std::nullopt;
}

double PaperItem::current() const {
  const auto amount = [](const auto& v) { return v ? static_cast<double>(*v) : 0.0; };
  if (target && target->unit) {
    if (*target->unit == "words") return amount(words);
    if (*target->unit == "chars") return amount(chars);
  }
  return amount(pages);
}

}  // namespace velloquin
