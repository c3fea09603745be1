// Arbitrary texts in arbitrary frames: the first bytes choose width, height, line limit,
// smallest scale, alignment and font size, the rest are styled runs split at NUL bytes.
// Whatever the text, the fit is quick, and it shows the text whole or a beginning of it
// with "…" after it.
#include <glib.h>

#include <cmath>

#include "fuzz/fuzz_target.hpp"
#include "platform/ui/layout/text_engine.hpp"

VELLOQUIN_FUZZ_TARGET(text_fitting) {
  using namespace ui;
  using namespace ui::layout;
  velloquin::fuzz::Pieces pieces(bytes);
  const std::uint8_t shape = pieces.byte();
  const std::optional<double> width =
      shape & 1 ? std::optional<double>(pieces.byte() * 4.0) : (shape & 2 ? std::optional<double>(INFINITY) : std::nullopt);
  const std::optional<double> height = shape & 4 ? std::optional<double>(pieces.byte() * 2.0) : std::nullopt;
  TextSpec request;
  const std::uint8_t limit = pieces.byte();
  if (limit & 0x80) request.lineLimit = static_cast<int>(limit & 0x7F) - 8;
  request.minimumScaleFactor = pieces.byte() / 200.0;
  request.alignment = static_cast<TextAlignment>(pieces.byte() % 3);
  while (!pieces.empty() || request.runs.empty()) {
    TextRunSpec run;
    const std::uint8_t style = pieces.byte();
    run.font = Font::system(1 + style % 48, style & 0x40 ? Font::Weight::bold : Font::Weight::regular,
                            static_cast<Font::Design>(style % 3));
    run.tracking = (style & 0x80) ? (style % 7) - 3.0 : 0;
    if (style & 0x20) run.underline = run.color;
    run.text = pieces.next();
    request.runs.push_back(std::move(run));
    if (request.runs.size() > 16) break;
  }
  const TextFit fit = fitText(request, {width, height});
  std::string whole;
  for (const auto& run : request.runs) whole += run.text;
  // Bytes that are not UTF-8 are shown replaced; the promise is about texts that are.
  if (!g_utf8_validate(whole.data(), static_cast<gssize>(whole.size()), nullptr)) return;
  if (!fit.truncated) {
    if (fit.displayed != whole) velloquin::fuzz::broken();
    return;
  }
  const std::string_view ellipsis = "\u2026";
  if (!fit.displayed.ends_with(ellipsis)) velloquin::fuzz::broken();
  if (!whole.starts_with(std::string_view(fit.displayed).substr(0, fit.displayed.size() - ellipsis.size()))) {
    velloquin::fuzz::broken();
  }
}
