/*
 * Tests the environment. A custom key reads its default until a modifier sets it, and the set
 * value reaches views nested inside. A font set on an inner view beats the outer one while unset
 * values are still inherited, and opacities multiply down the tree.
 */
#include <gtest/gtest.h>

#include "platform/ui/element_query.hpp"
#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"

namespace ui {
namespace {

struct Tone {
  std::string name;
};
struct ToneKey {
  using Value = Tone;
  static Value defaultValue() { return Tone{"hell"}; }
};

View toneLabel() {
  return WithEnvironment([](const EnvironmentValues& env) {
    // The text joins the custom key's value with the host's widget family, so a single string
    // checks both.
    return Text(env.get<ToneKey>().name + "/" + std::string(widgetFamilyName(env.widgetFamily)));
  });
}

TEST(Environment, CustomKeysHaveDefaultsAndReachEverythingInside) {
  RenderOptions o;
  o.family = WidgetFamily::systemLarge;
  auto plain = layoutWidget(toneLabel(), o);
  EXPECT_NE(findText(plain.root, "hell/systemLarge"), nullptr);

  // The key is set on the enclosing VStack, so the label inside must see "warm" and not the
  // default.
  auto set = layoutWidget(VStack({toneLabel()}).environment<ToneKey>(Tone{"warm"}), o);
  EXPECT_NE(findText(set.root, "warm/systemLarge"), nullptr);
}

TEST(Environment, InnerModifiersWinOverOuterOnes) {
  RenderOptions o;
  // Text "a" inherits the outer 9 pt font, while "b" keeps its own 20 pt. Both still inherit the
  // outer foreground colour.
  const View v = VStack({Text(std::string("a")), Text(std::string("b")).font(Font::system(20))})
                     .font(Font::system(9))
                     .foregroundStyle(Color::rgb(0x112233));
  auto w = layoutWidget(v, o);
  const Element* a = findText(w.root, "a");
  const Element* b = findText(w.root, "b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->font->size, 9);
  EXPECT_EQ(b->font->size, 20);
  EXPECT_EQ(std::get<Color>(*b->color), Color::rgb(0x112233));
}

TEST(Environment, OpacityMultipliesDownTheTree) {
  RenderOptions o;
  // The shape's own 0.5 times the stack's 0.5 must give 0.25.
  auto w = layoutWidget(VStack({Rectangle().fill(Color::black()).opacity(0.5)}).opacity(0.5), o);
  const Element* shape = findKind(w.root, ElementKind::shape);
  ASSERT_NE(shape, nullptr);
  EXPECT_DOUBLE_EQ(shape->opacity, 0.25);
}

}  // namespace
}  // namespace ui
