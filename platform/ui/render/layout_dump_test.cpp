/*
 * Checks the layout dump, hit testing and pending rendering on small widgets laid out with shared
 * options. Each test builds a view, lays it out with layoutWidget, and inspects the JSON from
 * layoutDump, the hitTest result at points taken from dumped frames, or rendered PNG bytes. The
 * all helper gathers elements of one kind in depth-first preorder, parent before children and
 * siblings in order. So indexes such as texts[0] or shapes[1] follow the order in which the views
 * were declared.
 */
#include <gtest/gtest.h>

#include "platform/ui/render/hit_testing.hpp"
#include "platform/ui/render/layout_dump.hpp"
#include "platform/ui/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

using nlohmann::json;

// A small widget with a fixed kind and entry date, so that root facts such as widgetKind and date
// are predictable.
RenderOptions smallWidget() {
  RenderOptions o;
  o.size = {170, 170};
  o.family = WidgetFamily::systemSmall;
  o.kind = "ProbeWidget";
  o.entryDate = foundation::Date{1741600800};  // 2025-03-10T10:00:00Z
  return o;
}

/// Depth-first list of every dumped element of `kind`.
void collect(const json& node, const std::string& kind, std::vector<json>& out) {
  // A node without a kind counts as no match; indexing children relies on dumpElement always
  // writing that key.
  if (node.value("kind", "") == kind) out.push_back(node);
  for (const auto& child : node["children"]) collect(child, kind, out);
}
std::vector<json> all(const json& root, const std::string& kind) {
  std::vector<json> out;
  collect(root, kind, out);
  return out;
}

// The root element is the widget itself, framed at its full 170 by 170 bounds from the origin.
TEST(LayoutDump, RootCarriesTheWidgetFacts) {
  const RenderOptions o = smallWidget();
  const View v = Text("Heute").widgetURL("board://kalender");
  const json d = layoutDump(layoutWidget(v, o), o);
  EXPECT_EQ(d["kind"], "widget");
  EXPECT_EQ(d["widgetKind"], "ProbeWidget");
  EXPECT_EQ(d["family"], "systemSmall");
  EXPECT_EQ(d["date"], "2025-03-10T10:00:00Z");
  EXPECT_EQ(d["widgetURL"], "board://kalender");
  EXPECT_EQ(d["frame"], (json{{"x", 0}, {"y", 0}, {"width", 170}, {"height", 170}}));
}

TEST(LayoutDump, TextRecordsWhatIsDisplayedWithFontColourAndOpacity) {
  const RenderOptions o = smallWidget();
  // The format argument 3 is substituted before display, and the opacity, accent and transition
  // all land on the single text element.
  const View v = Text(LocalizedStringKey("%lld offen", {3}))
                     .font(Font::system(10.5, Font::Weight::semibold, Font::Design::rounded)
                               .monospacedDigit())
                     .foregroundStyle(Color::rgb(0x71665B))
                     .contentTransitionNumericText()
                     .opacity(0.45)
                     .widgetAccentable();
  const auto texts = all(layoutDump(layoutWidget(v, o), o), "text");
  ASSERT_EQ(texts.size(), 1u);
  const json& t = texts[0];
  EXPECT_EQ(t["text"], "3 offen");
  EXPECT_EQ(t["font"], (json{{"size", 10.5}, {"weight", "semibold"}, {"design", "rounded"},
                             {"monospacedDigits", true}}));
  EXPECT_EQ(t["color"], "#71665B");
  EXPECT_EQ(t["opacity"], 0.45);
  EXPECT_EQ(t["accentable"], true);
  EXPECT_EQ(t["contentTransition"], "numericText");
}

TEST(LayoutDump, ATextOfSeveralLinesListsEachDrawnLine) {
  const RenderOptions o = smallWidget();
  const View v = VStack({.alignment = HorizontalAlignment::leading},
                        {
                            Text("Interviewtranskript 3 kodieren").font(Font::system(20)).frame({.width = 110}),
                            Text("Heute").font(Font::system(20)),
                        });
  const auto texts = all(layoutDump(layoutWidget(v, o), o), "text");
  ASSERT_EQ(texts.size(), 2u);
  const json& wrapped = texts[0];
  // Twenty-point text in a 110-point frame cannot fit on one line, so it must wrap into at least
  // three lines, each listed in lineTexts.
  ASSERT_GE(wrapped["lines"].get<int>(), 3);
  ASSERT_EQ(wrapped["lineTexts"].size(), wrapped["lines"].get<std::size_t>());
  // The compound is wider than the line: its first part ends in the hyphen drawn; the
  // lines read as the text.
  const std::string first = wrapped["lineTexts"][0];
  EXPECT_TRUE(first.ends_with("-")) << first;
  // Rejoins the lines. A line ending in a hyphen loses it and joins the next without a space; the
  // others join with a space. Lines "Ab-", "cd e", "f" give "Abcd e f".
  std::string joined;
  for (const std::string line : wrapped["lineTexts"]) {
    if (!joined.empty() && !joined.ends_with("-")) joined += ' ';
    if (joined.ends_with("-")) joined.pop_back();
    joined += line;
  }
  EXPECT_EQ(joined, "Interviewtranskript 3 kodieren");
  EXPECT_FALSE(texts[1].contains("lineTexts"));
}

TEST(LayoutDump, ShapesRecordPaintTrimAndRotation) {
  const RenderOptions o = smallWidget();
  // A full background ring and a short rotated arc. The ring has no trim, and it takes its 0.11
  // opacity from the black colour, read at the element level because a stroke-only shape copies
  // its stroke paint there.
  const View ring =
      ZStack({Circle().stroke(Color::black().opacity(0.11), StrokeStyle{5, LineCap::butt}),
              Circle()
                  .trim(0, 0.015)
                  .stroke(Color::rgb(0x9C5A2E), StrokeStyle{5, LineCap::round})
                  .rotationEffect(-90)})
          .frame(44, 44);
  const json d = layoutDump(layoutWidget(ring, o), o);
  const auto shapes = all(d, "shape");
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]["shape"]["stroke"]["lineCap"], "butt");
  EXPECT_FALSE(shapes[0]["shape"].contains("trim"));
  EXPECT_EQ(shapes[0]["colorOpacity"], 0.11);
  EXPECT_EQ(shapes[1]["shape"]["trim"], (json{0, 0.015}));
  EXPECT_EQ(shapes[1]["shape"]["stroke"]["lineCap"], "round");
  EXPECT_EQ(shapes[1]["shape"]["stroke"]["lineWidth"], 5);
  // The rotation is recorded on the single group element rather than on the shape.
  const auto groups = all(d, "group");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["rotation"], -90);
  EXPECT_EQ(groups[0]["frame"]["width"], 44);
}

TEST(LayoutDump, ProgressBarFillNeverNarrowerThanItsHeight) {
  const RenderOptions o = smallWidget();
  // The fill width is the fraction of the track, set to the full width for values of 1 or more and
  // never below the bar height. 0.05 × 60 = 3 rises to 6, 0.5 gives 30 and 1.2 gives 60.
  auto fillWidth = [&](double value) {
    const View bar =
        GeometryReader([value](const GeometryProxy& g) {
          const double w = value < 1 ? value * g.size.width : g.size.width;
          return ZStack({.alignment = Alignment::leading},
                        {Capsule(CornerStyle::continuous).fill(Color::black().opacity(0.1)),
                         Capsule(CornerStyle::continuous)
                             .fill(Color::black())
                             .frame({.width = std::max(w, g.size.height)})});
        }).frame(60, 6);
    // In preorder shapes[0] is the track and shapes[1] the fill.
    const auto shapes = all(layoutDump(layoutWidget(bar, o), o), "shape");
    EXPECT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]["frame"]["height"], 6);
    EXPECT_EQ(shapes[0]["frame"]["x"], shapes[1]["frame"]["x"]);  // pinned leading
    return shapes[1]["frame"]["width"].get<double>();
  };
  EXPECT_EQ(fillWidth(0.05), 6);
  EXPECT_EQ(fillWidth(0.5), 30);
  EXPECT_EQ(fillWidth(1.2), 60);
}

TEST(LayoutDump, ContentLargerThanTheWidgetIsClippedAtItsEdge) {
  const RenderOptions o = smallWidget();
  // A 400-point square inside a 170-point widget. The clipped(false) view yields one group clipped
  // to the widget's rectangle with antialiasing off, and the square keeps its full size at the
  // 16-point padding offset.
  const View v = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                        {Rectangle().fill(Color::black()).frame(400, 400)})
                     .padding(16)
                     .frame({.maxWidth = infinity, .maxHeight = infinity,
                             .alignment = Alignment::topLeading})
                     .clipped(false);
  const json d = layoutDump(layoutWidget(v, o), o);
  const auto groups = all(d, "group");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["clip"], "rectangle");
  EXPECT_EQ(groups[0]["clipAntialiased"], false);
  EXPECT_EQ(groups[0]["frame"], d["frame"]);
  const auto shapes = all(d, "shape");
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]["frame"]["x"], 16);  // not scaled down: drawn large and cut off
  EXPECT_EQ(shapes[0]["frame"]["width"], 400);
}

TEST(LayoutDump, ContainerBackgroundCoversTheWholeWidget) {
  const RenderOptions o = smallWidget();
  // The text is padded, yet the background's fill must still span the whole widget frame, in its
  // own tree carrying the containerBackground role.
  const View v = Text("Hallo").padding(16).containerBackground(Color::rgb(0xFCFAF6));
  const json d = layoutDump(layoutWidget(v, o), o);
  ASSERT_TRUE(d["containerBackground"].is_object());
  EXPECT_EQ(d["containerBackground"]["role"], "containerBackground");
  const auto fill = all(d["containerBackground"], "shape");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0]["frame"], d["frame"]);
}

// A row holding an intent button and a link, marked invalidatable, then a second link stretched to
// full width. All of it sits inside 16 points of padding, with a widget URL as the fallback.
View tapTargets() {
  const View tick = Button(IntentDescription{"ToggleTaskIntent", {{"taskId", "t1"}, {"done", "true"}}},
                           Circle().strokeBorder(Color::black(), 1.4).frame(15, 15));
  const View row = HStack({.spacing = 8},
                          {tick, Link("board://aufgabe/t1",
                                      HStack({Text(std::string("Abgabe")), Spacer(0)}))})
                       .invalidatableContent();
  return VStack({.alignment = HorizontalAlignment::leading},
                {row, Link("board://kalender/2025-03-10",
                           Text("Morgen").frame({.maxWidth = infinity, .alignment = Alignment::leading})),
                 Spacer(0)})
      .padding(16)
      .widgetURL("board://heute");
}

TEST(HitTesting, InnermostRegionUnderThePointWins) {
  const RenderOptions o = smallWidget();
  const LaidOutWidget w = layoutWidget(tapTargets(), o);
  const json d = layoutDump(w, o);
  const auto buttons = all(d, "button");
  const auto links = all(d, "link");
  ASSERT_EQ(buttons.size(), 1u);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(buttons[0]["intent"]["type"], "ToggleTaskIntent");
  EXPECT_EQ(buttons[0]["intent"]["parameters"]["taskId"], "t1");

  // Centre of a dumped frame, so the hit points follow the laid-out geometry.
  auto centre = [](const json& e) {
    return Point{e["frame"]["x"].get<double>() + e["frame"]["width"].get<double>() / 2,
                 e["frame"]["y"].get<double>() + e["frame"]["height"].get<double>() / 2};
  };
  const auto onTick = hitTest(w, centre(buttons[0]));
  ASSERT_TRUE(onTick && onTick->intent);
  EXPECT_EQ(onTick->intent->parameters.at("done"), "true");

  // In preorder the row's link comes before the second link, so links[0] is the task title.
  const auto onTitle = hitTest(w, centre(links[0]));
  ASSERT_TRUE(onTitle && onTitle->url);
  EXPECT_EQ(*onTitle->url, "board://aufgabe/t1");
  EXPECT_FALSE(onTitle->isWidgetURL);

  const auto onDay = hitTest(w, centre(links[1]));
  ASSERT_TRUE(onDay && onDay->url);
  EXPECT_EQ(*onDay->url, "board://kalender/2025-03-10");

  // (160, 160) lies in the padding beyond the 154-point content edge, so no region matches and the
  // widget URL comes back with isWidgetURL set. A point outside the widget gets nothing.
  const auto elsewhere = hitTest(w, {160, 160});
  ASSERT_TRUE(elsewhere);
  EXPECT_TRUE(elsewhere->isWidgetURL);
  EXPECT_EQ(*elsewhere->url, "board://heute");
  EXPECT_FALSE(hitTest(w, {-1, 20}).has_value());
}

TEST(HitTesting, NestedLinkInsideALinkIsTheInnerOne) {
  const RenderOptions o = smallWidget();
  // The padding wraps the inner link, so the outer link is 20 + 2 × 30 = 80 points square, centred
  // at origin 45, and the inner rectangle spans 75 to 95. So (85, 85) hits the inner link and (50,
  // 50) lands in the outer one.
  const View v = Link("outer", Link("inner", Rectangle().fill(Color::black()).frame(20, 20))
                                   .padding(30));
  const LaidOutWidget w = layoutWidget(v, o);
  EXPECT_EQ(*hitTest(w, {85, 85})->url, "inner");
  EXPECT_EQ(*hitTest(w, {50, 50})->url, "outer");
}

TEST(Rendering, InvalidatableRowsFadeOnlyWhileAnIntentRuns) {
  RenderOptions o = smallWidget();
  // Scale 1 keeps the bitmaps small. The same laid-out widget is rendered twice with only
  // intentPending changed, so any byte difference comes from the fading of the invalidatable
  // group.
  o.scale = 1;
  const View row = Rectangle().fill(Color::black()).frame(40, 40).invalidatableContent();
  const LaidOutWidget w = layoutWidget(row, o);
  const json d = layoutDump(w, o);
  ASSERT_EQ(all(d, "group").size(), 1u);
  EXPECT_EQ(all(d, "group")[0]["invalidatable"], true);
  const auto idle = renderPNG(w, o);
  o.intentPending = true;
  const auto pending = renderPNG(w, o);
  EXPECT_FALSE(idle.empty());
  EXPECT_NE(idle, pending);
}

}  // namespace
}  // namespace ui
