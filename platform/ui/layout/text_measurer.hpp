// What fitting a text needs to know of its shaping, so the fitting search does not
// depend on how texts are shaped: the Pango measurer draws; a test can stand in a stub.
//
//   class FixedAdvance : public ui::layout::TextMeasurer { … };
//   FixedAdvance measurer;
//   ui::layout::TextFitPlan plan = ui::layout::planTextFit(request, proposal, measurer);
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

/// The logical box of a wrapped text, in points.
struct TextExtent {
  int lines = 0;
  double width = 0;
  double height = 0;
  /// A line ends inside a word: hyphenated, or broken between two characters.
  bool breaksInsideWord = false;
};

/// Where a wrapped text may be cut on one of its lines.
struct LineCuts {
  /// Byte offset where the line starts.
  std::size_t lineStart = 0;
  /// Byte offsets from `lineStart` on where the text may be cut (between user-perceived
  /// characters), ascending.
  std::vector<std::size_t> cuts;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  /// Height of one line in the first run's font at its own size.
  virtual double lineHeight(const std::vector<TextRunSpec>& runs) = 0;
  /// The box of `runs` with their fonts scaled by `scale`, wrapped at word boundaries in
  /// `width` (none: one line per paragraph); a word wider than the line breaks inside.
  virtual TextExtent measure(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width) = 0;
  /// Cut positions on line `line` (from 0) of `runs` wrapped as by `measure`, or on its
  /// last line when it has fewer.
  virtual LineCuts cutsOnLine(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                              int line) = 0;
};

}  // namespace ui::layout
