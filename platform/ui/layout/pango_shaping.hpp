// Shaping styled runs with Pango: this thread's font map and context, and the layouts
// built in it.
//
// Lines break between words. A word wider than its line is hyphenated at a point of the
// hyphenation dictionary, shown with a hyphen (soft hyphens put into the shaped text);
// only a word without such a point breaks between two characters. A text whose
// paragraphs begin with Hebrew or Arabic letters reads right to left, any other left to
// right with its right-to-left parts in the order written; the alignment stays the one
// asked for: a right-to-left title in a leading-aligned row starts at the leading edge.
//
// Pango's font map keeps what it loaded for every font size it was asked for until the
// map itself goes; the context counts the sizes asked of its map so the caller can start
// it afresh between measurements (`restart`). Whatever was cached of the old map tells
// by `generation`.
//
//   ShapedText shaped = shapeRuns(request.runs, 1.0, 200.0, TextAlignment::leading);
//   TextExtent box = extentOf(shaped);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/c_handles.hpp"
#include "platform/ui/layout/soft_hyphens.hpp"
#include "platform/ui/layout/text_measurer.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

class ShapingContext {
 public:
  ShapingContext();

  PangoContext* context() const { return context_.get(); }
  /// Font sizes, in Pango units, asked of the current font map.
  std::size_t fontSizes() const { return fontSizes_.size(); }
  /// Sets `points` as the absolute size of `description`, counting the size.
  void setSize(PangoFontDescription* description, double points);
  /// Starts a new font map (and context); layouts still in use keep their own references.
  void restart();
  /// Changes with every restart.
  std::uint64_t generation() const { return generation_; }

 private:
  void open();

  PangoFontMapPtr fontMap_;
  PangoContextPtr context_;
  std::unordered_set<int> fontSizes_;
  std::uint64_t generation_ = 0;
};

/// This thread's context.
ShapingContext& shapingContext();

/// Restarts this thread's context once its map holds more than `kFontSizeLimit` sizes;
/// called between measurements only, so one text is measured with one map.
void boundFontSizes();

/// A layout and the soft hyphens its text has beyond the runs' texts.
struct ShapedText {
  PangoLayoutPtr layout;
  SoftHyphens softHyphens;
};

/// A layout of `runs` with their fonts scaled by `scale`, wrapped at word boundaries in
/// `width` (none: one line per paragraph).
ShapedText shapeRuns(const std::vector<TextRunSpec>& runs, double scale, std::optional<double> width,
                     TextAlignment alignment);

/// A layout of `text` in the font `family` at `points`.
PangoLayoutPtr shapeInFamily(const std::string& text, const char* family, double points);

/// Lines and logical box of `layout`.
TextExtent extentOf(PangoLayout* layout);
/// Lines and logical box of `shaped`, and whether a line of it ends inside a word.
TextExtent extentOf(const ShapedText& shaped);

/// Pango units in points.
double points(int units);

}  // namespace ui::layout
