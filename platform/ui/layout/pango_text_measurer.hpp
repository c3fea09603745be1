// Measuring texts by shaping them with Pango, for the fitting search.
//
// It keeps the layout it measured last, so the text that fits as it is gets shaped once:
//
//   PangoTextMeasurer measurer;
//   TextFitPlan plan = planTextFit(request, proposal, measurer);
//   ShapedText shaped = measurer.layout(plan.shown, plan.scale, plan.width);
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/layout/pango_shaping.hpp"
#include "platform/ui/layout/text_measurer.hpp"

namespace ui::layout {

class PangoTextMeasurer : public TextMeasurer {
 public:
  /// Cached per font for this thread, until the font map starts afresh.
  double lineHeight(const std::vector<TextRunSpec>& runs) override;
  TextExtent measure(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width) override;
  LineCuts cutsOnLine(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                      int line) override;

  /// The leading-aligned layout of `runs` as `measure` shapes it: the last one measured
  /// when it was this one, else a new one.
  ShapedText layout(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width);

 private:
  struct Measured {
    std::vector<TextRunSpec> runs;
    double scale = 1;
    std::optional<double> width;
    ShapedText shaped;
  };
  std::optional<Measured> last_;
};

}  // namespace ui::layout
