// The frame every widget view draws its content in. It makes the palette for the
// host's colour scheme and rendering mode, hands it to the content, publishes it in the
// environment, keeps texts to one line unless they say otherwise, pads by family (18 on
// extra-large, 16 otherwise), pins the content top-left, clips at the widget's edge and
// puts the paper background (or a given one) behind it.
//
//   ui::View body = velloquin::WidgetShell([&](const velloquin::Palette& p) {
//     return ui::VStack({.alignment = ui::HorizontalAlignment::leading},
//                       {velloquin::WidgetHeader{.symbol = "sun.max", .title = "Mein Tag"}});
//   });
#pragma once

#include <functional>
#include <optional>

#include "design/palette.hpp"
#include "platform/ui/view.hpp"

namespace velloquin {

/// The palette's paper under a soft white sheen from the top-left corner that fades out
/// at the centre.
struct PaperBackground {
  Palette palette;

  ui::View body() const;
  operator ui::View() const { return body(); }
};

class WidgetShell {
 public:
  using Content = std::function<ui::View(const Palette&)>;
  using Background = std::function<ui::View(const Palette&)>;

  explicit WidgetShell(Content content) : content_(std::move(content)) {}
  WidgetShell(std::optional<Background> background, Content content)
      : background_(std::move(background)), content_(std::move(content)) {}

  /// Margin on every side for the extra-large family, and for every other family.
  static constexpr double kExtraLargeMargin = 18;
  static constexpr double kMargin = 16;

  ui::View body() const;
  operator ui::View() const { return body(); }

 private:
  std::optional<Background> background_;
  Content content_;
};

}  // namespace velloquin
