/*
 * Lays the shell out with ui::layoutWidget for the four system families and inspects the element
 * tree. options turns one kFamilies entry, plus a scheme and mode, into render options. The tests
 * cover the inset frame, clipping at the widget edge, the one-line default, the palette handed to
 * content and published in the environment, and both the paper and a given background.
 */
#include "design/widget_shell.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "design/components/hairline.hpp"
#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin {
namespace {

using ui::Color;
using ui::Element;
using ui::ElementKind;
using ui::WidgetRenderingMode;

// One family under test: name labels failing assertions, and margin is the inset the shell should
// apply, 18 only for systemExtraLarge.
struct Family {
  ui::WidgetFamily family;
  const char* name;
  ui::Size size;
  double margin;
};

const std::vector<Family> kFamilies = {
    {ui::WidgetFamily::systemSmall, "systemSmall", {170, 170}, 16},
    {ui::WidgetFamily::systemMedium, "systemMedium", {364, 170}, 16},
    {ui::WidgetFamily::systemLarge, "systemLarge", {364, 382}, 16},
    {ui::WidgetFamily::systemExtraLarge, "systemExtraLarge", {764, 382}, 18},
};

// Scheme and mode default to light and full colour, so tests that vary only the family get the
// plain palette.
ui::RenderOptions options(const Family& f, ui::ColorScheme scheme = ui::ColorScheme::light,
                          WidgetRenderingMode mode = WidgetRenderingMode::fullColor) {
  ui::RenderOptions o;
  o.size = f.size;
  o.family = f.family;
  o.colorScheme = scheme;
  o.renderingMode = mode;
  return o;
}

std::vector<const Element*> ofKind(const Element& root, ElementKind kind) {
  return ui::findAll(root, [kind](const Element& e) { return e.kind == kind; });
}

TEST(WidgetShellTest, ContentFillsTheWidgetInsideTheFamilyMargin) {
  for (const Family& f : kFamilies) {
    const WidgetShell shell([](const Palette& p) { return ui::Rectangle().fill(p.card); });
    const auto w = ui::layoutWidget(shell, options(f));
    // The background is laid out under w.containerBackground rather than w.root, so the content's
    // rectangle is the only shape found here.
    const auto shapes = ofKind(w.root, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 1u) << f.name;
    // For systemSmall, 170 by 170 with margin 16, the rectangle sits at (16, 16) and is 138 by
    // 138; for systemExtraLarge, 764 by 382 with margin 18, it is 728 by 346.
    const ui::Rect inner{{f.margin, f.margin},
                         {f.size.width - 2 * f.margin, f.size.height - 2 * f.margin}};
    EXPECT_EQ(shapes[0]->frame, inner) << f.name;
  }
}

TEST(WidgetShellTest, SmallContentSitsTopLeading) {
  for (const Family& f : kFamilies) {
    const WidgetShell shell([](const Palette&) { return ui::Text("Heute"); });
    const auto w = ui::layoutWidget(shell, options(f));
    const Element* text = ui::findText(w.root, "Heute");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->frame.origin, (ui::Point{f.margin, f.margin})) << f.name;
  }
}

TEST(WidgetShellTest, ClipsOversizedContentAtTheWidgetEdgeWithoutScaling) {
  const Family& small = kFamilies[0];
  const WidgetShell shell([](const Palette& p) {
    return ui::Rectangle().fill(p.accent).frame(400, 300);
  });
  const auto w = ui::layoutWidget(shell, options(small));
  const auto clips = ui::findAll(w.root, [](const Element& e) { return e.clip.has_value(); });
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0]->clip->kind, ui::ShapeKind::rectangle);
  EXPECT_FALSE(clips[0]->clipAntialiased);
  // Exactly one clipping element is expected, and it covers the whole widget rather than the
  // padded area.
  EXPECT_EQ(clips[0]->frame, (ui::Rect{{0, 0}, small.size}));
  const auto shapes = ofKind(*clips[0], ElementKind::shape);
  ASSERT_EQ(shapes.size(), 1u);
  // The 400 by 300 rectangle keeps its own size and the margin offset, overflowing the 170 by 170
  // widget instead of being scaled down to fit.
  EXPECT_EQ(shapes[0]->frame, (ui::Rect{{16, 16}, {400, 300}}));
}

TEST(WidgetShellTest, TextsAreOneLineUnlessTheySayOtherwise) {
  const std::string words = "Ein Text, der in einem kleinen Widget über mehrere Zeilen laufen würde";
  const WidgetShell shell([&](const Palette&) {
    return ui::VStack({ui::Text(words), ui::Text(words).lineLimit(3)});
  });
  const auto w = ui::layoutWidget(shell, options(kFamilies[0]));
  const auto texts = ofKind(w.root, ElementKind::text);
  ASSERT_EQ(texts.size(), 2u);
  // The unmarked text takes the shell's default of one line and is cut with an ellipsis, while the
  // explicit lineLimit(3) on the second text overrides it.
  EXPECT_EQ(texts[0]->lineCount, 1);
  EXPECT_THAT(texts[0]->text, ::testing::EndsWith("…"));
  EXPECT_EQ(texts[1]->lineCount, 3);
}

TEST(WidgetShellTest, PublishesThePaletteOfTheSchemeAndMode) {
  struct Case {
    ui::ColorScheme scheme;
    WidgetRenderingMode mode;
  };
  for (const Case& c : {Case{ui::ColorScheme::light, WidgetRenderingMode::fullColor},
                        Case{ui::ColorScheme::dark, WidgetRenderingMode::fullColor},
                        Case{ui::ColorScheme::dark, WidgetRenderingMode::accented},
                        Case{ui::ColorScheme::light, WidgetRenderingMode::vibrant}}) {
    const Palette expected = Palette::make(c.scheme, c.mode);
    // These optionals stay empty if the content closure is never called, so the comparisons below
    // then fail instead of passing on a default false.
    std::optional<bool> handedDark, handedFull;
    const WidgetShell shell([&](const Palette& p) {
      handedDark = p.isDark;
      handedFull = p.fullColor;
      return ui::VStack({ui::Text("Heute"), Hairline{}});
    });
    const auto w = ui::layoutWidget(shell, options(kFamilies[1], c.scheme, c.mode));
    EXPECT_EQ(handedDark, expected.isDark);
    EXPECT_EQ(handedFull, expected.fullColor);
    // The default foreground and a component reading the environment both see it.
    EXPECT_EQ(ui::findText(w.root, "Heute")->color, ui::Paint(expected.text));
    // Text is not a shape, so the single shape is the Hairline, whose fill shows what it read from
    // the environment palette.
    const auto shapes = ofKind(w.root, ElementKind::shape);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->shape->fill, ui::Paint(expected.line));
  }
}

TEST(WidgetShellTest, PaperBackgroundIsPaperUnderASheen) {
  struct Case {
    ui::ColorScheme scheme;
    WidgetRenderingMode mode;
    Color paper;
    double sheen;
  };
  // The sheen's opacity follows the scheme alone: 0.5 for light and 0.03 for dark, in full colour
  // and accented mode alike.
  const std::vector<Case> cases = {
      {ui::ColorScheme::light, WidgetRenderingMode::fullColor, Color::rgb(0xFCFAF6), 0.5},
      {ui::ColorScheme::dark, WidgetRenderingMode::fullColor, Color::rgb(0x111111), 0.03},
      // Tinted: the paper is clear, so the sheen is all there is.
      {ui::ColorScheme::light, WidgetRenderingMode::accented, Color::clear(), 0.5},
      {ui::ColorScheme::dark, WidgetRenderingMode::accented, Color::clear(), 0.03},
  };
  for (const Case& c : cases) {
    const WidgetShell shell([](const Palette&) { return ui::Text("Heute"); });
    const auto w = ui::layoutWidget(shell, options(kFamilies[2], c.scheme, c.mode));
    ASSERT_TRUE(w.containerBackground.has_value());
    const auto layers = ofKind(*w.containerBackground, ElementKind::shape);
    ASSERT_EQ(layers.size(), 2u);
    for (const Element* layer : layers) {
      EXPECT_EQ(layer->frame, (ui::Rect{{0, 0}, kFamilies[2].size}));
    }
    EXPECT_EQ(layers[0]->shape->fill, ui::Paint(c.paper));
    const ui::LinearGradient sheen{{Color::white().opacity(c.sheen), Color::clear()},
                                   ui::UnitPoint::topLeading(),
                                   ui::UnitPoint::center()};
    EXPECT_EQ(layers[1]->shape->fill, ui::Paint(sheen));
  }
}

TEST(WidgetShellTest, GivenBackgroundReplacesThePaper) {
  // The first closure is the background and the second the content, matching the two-argument
  // constructor's order.
  const WidgetShell shell([](const Palette& p) { return ui::Rectangle().fill(p.well); },
                          [](const Palette&) { return ui::Text("Heute"); });
  const auto w = ui::layoutWidget(shell, options(kFamilies[0], ui::ColorScheme::dark));
  ASSERT_TRUE(w.containerBackground.has_value());
  const auto layers = ofKind(*w.containerBackground, ElementKind::shape);
  ASSERT_EQ(layers.size(), 1u);
  // A single layer means neither paper nor sheen was drawn; its fill is the dark palette's well
  // colour.
  EXPECT_EQ(layers[0]->shape->fill, ui::Paint(Color::rgb(0x171717)));
}

}  // namespace
}  // namespace velloquin
