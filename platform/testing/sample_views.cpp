/*
 * Builds one fixed widget composition: small helpers make a count pill, a tick circle, a progress
 * ring, a progress bar and a task row, and mediumComposition joins them into a left column
 * (header, current item, time, bar) and a right column (date, ring, two task rows, a long note)
 * beside a hairline. Every colour is chosen inside an environment reader, so the same tree gives
 * light and dark full-colour palettes or adaptive colours for the tinted modes.
 */
#include "platform/testing/sample_views.hpp"

#include <string>
#include <vector>

namespace ui::samples {

namespace {

using W = Font::Weight;
using D = Font::Design;

// Text colour for full-colour drawing only; the tinted modes use Color::primary() instead.
Color ink(ColorScheme s) { return s == ColorScheme::dark ? Color::rgb(0xECECEC) : Color::rgb(0x2B2520); }

// The tint colours both the text and, at 12% opacity, the capsule behind it, so one colour
// argument styles the whole pill.
View pill(const std::string& text, Color tint) {
  return Text(text)
      .font(Font::system(9.5, W::semibold))
      .foregroundStyle(tint)
      .lineLimit(1)
      .padding(EdgeInsets{2, 6, 2, 6})
      .background(Capsule(CornerStyle::continuous).fill(tint.opacity(0.12)));
}

View checkCircle(bool done, double size, Color ring, Color ok) {
  std::vector<View> layers{Circle().strokeBorder(done ? ok : ring, 1.4)};
  if (done) {
    layers.push_back(Circle().fill(ok));
    layers.push_back(Image("checkmark")
                         .font(Font::system(size * 0.5, W::heavy))
                         .foregroundStyle(Color::white()));
  }
  // Layers stack in order: the outline, then, when done, a filled disc and a white checkmark at
  // half the circle's size, 7.5 for a 15 circle.
  return ZStack(layers).frame(size, size);
}

View ring(double value, Color track, Color tint) {
  // The trim's end is held between 0.015 and 1, so a value of 0 still shows a short arc and values
  // above 1 stop at the full circle.
  return ZStack({
      Circle().stroke(track, StrokeStyle{5, LineCap::butt}),
      Circle()
          .trim(0, std::min(std::max(value, 0.015), 1.0))
          .stroke(tint, StrokeStyle{5, LineCap::round})
          .rotationEffect(-90)
          .widgetAccentable(),
      Text(std::string("42%"))
          .font(Font::system(10.5, W::semibold, D::rounded).monospacedDigit()),
  });
}

View bar(double value, Color track, Color tint) {
  return GeometryReader([=](const GeometryProxy& g) {
           // The fill is at least as wide as the track is high, so at 0 it stays a 4-wide dot; a
           // 140-wide track at 0.35 fills 49.
           return ZStack({.alignment = Alignment::leading},
                         {Capsule(CornerStyle::continuous).fill(track),
                          Capsule(CornerStyle::continuous)
                              .fill(tint)
                              .frame({.width = std::max(g.size.width * value, g.size.height)})
                              .widgetAccentable()});
         })
      .frame({.height = 4});
}

View taskRow(const std::string& title, bool done, const std::string& due, Color muted,
             Color faint, Color ok, Color danger, Color text) {
  // A done task is struck through in the faint colour and drawn muted; an open one takes the text
  // colour.
  Text label = done ? Text(title).strikethrough(true, faint).foregroundStyle(muted)
                    : Text(title).foregroundStyle(text);
  // The intent's done argument is the opposite of the current state, so a tap on the circle asks
  // to flip it; an empty due text leaves an EmptyView in place of the date.
  std::vector<View> parts{
      Button(IntentDescription{"ToggleTaskIntent", {{"taskId", title}, {"done", done ? "false" : "true"}}},
             checkCircle(done, 15, faint, ok)),
      Link("board://aufgabe/" + std::to_string(title.size()),
           HStack({.spacing = 6},
                  {label.font(Font::system(12)), Spacer(4),
                   due.empty() ? EmptyView()
                               : Text(due).font(Font::system(10.5, W::semibold)).foregroundStyle(danger)})),
  };
  return HStack({.spacing = 8}, parts).invalidatableContent();
}

}  // namespace

View mediumComposition() {
  return WithEnvironment([](const EnvironmentValues& env) {
    // These two flags decide every colour below; anything but full colour takes adaptive colours
    // that the host tints.
    const bool dark = env.colorScheme == ColorScheme::dark;
    const bool full = env.widgetRenderingMode == WidgetRenderingMode::fullColor;
    // Full colour picks the light or dark hex by scheme; the tinted modes get primary, which
    // resolves to white there.
    auto pick = [&](std::uint32_t light, std::uint32_t darkHex) {
      return full ? Color::rgb(dark ? darkHex : light) : Color::primary();
    };
    // The paper is clear outside full colour, so the host's dark ground shows through.
    const Color paper = full ? Color::rgb(dark ? 0x111111 : 0xFCFAF6) : Color::clear();
    const Color text = full ? ink(env.colorScheme) : Color::primary();
    const Color muted = full ? Color::rgb(dark ? 0x9B9B9B : 0x71665B) : Color::secondary();
    const Color faint = full ? Color::rgb(dark ? 0x868480 : 0x93897D) : Color::secondary().opacity(0.7);
    const Color line = full ? (dark ? Color::white().opacity(0.08) : Color::rgb(0x624224, 0.11))
                            : Color::primary().opacity(0.14);
    const Color accent = pick(0x9C5A2E, 0xE0915C);
    const Color ok = pick(0x6F8F4F, 0x9AAD74);
    const Color danger = pick(0xC8473C, 0xEF6A5F);

    // The symbol and title are accentable, so in accented mode they take the host's accent while
    // the rest turns white.
    View header = HStack({.spacing = 5},
                         {Image("sun.max").font(Font::system(10.5, W::semibold)).foregroundStyle(accent).widgetAccentable(),
                          Text("Mein Tag").font(Font::system(11, W::semibold)).foregroundStyle(accent).lineLimit(1).widgetAccentable(),
                          Spacer(4), pill("3 neu", muted)});

    View left = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                       {header, Spacer(10),
                        Text("JETZT").font(Font::system(8.5, W::bold)).tracking(0.6).foregroundStyle(ok),
                        Text(std::string("Kapitel 3 überarbeiten 📚 und Quellen prüfen"))
                            .font(Font::system(15, W::semibold, D::serif))
                            .lineLimit(2)
                            .minimumScaleFactor(0.85),
                        HStack({.spacing = 5},
                               {Text(std::string("9:00–11:30")).font(Font::system(10, W::medium, D::rounded).monospacedDigit()).fixedSize(),
                                Text(std::string("·")), Text::relative(foundation::Date{1.7e9 + 5400})})
                            .font(Font::system(10, W::medium))
                            .foregroundStyle(muted),
                        Spacer(10), bar(0.35, ok.opacity(0.18), ok)})
                    .frame({.width = 140, .alignment = Alignment::leading});

    View right = VStack({.alignment = HorizontalAlignment::leading, .spacing = 8},
                        {HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 5},
                                {Text(std::string("17")).font(Font::system(26, W::regular, D::serif)),
                                 Text(std::string("Mär")).font(Font::system(9.4, W::medium, D::serif)).foregroundStyle(muted),
                                 Spacer(0), ring(0.42, line, accent).frame(34, 34)}),
                         taskRow("Exposé abgeben", false, "Heute", muted, faint, ok, danger, text),
                         taskRow("Literaturliste", true, "", muted, faint, ok, danger, text),
                         Text(std::string("Ein langer Hinweis, der über mehrere Zeilen umbricht und am Ende abgeschnitten wird"))
                             .font(Font::system(10))
                             .foregroundStyle(muted)
                             .lineLimit(2),
                         Spacer(0)})
                     .frame({.maxWidth = infinity, .alignment = Alignment::leading});

    // The sheen fades from white at the top-leading corner to clear at the centre, faint (0.03) in
    // dark and strong (0.5) in light.
    View sheen = ZStack({Rectangle().fill(paper),
                         Rectangle().fill(LinearGradient{{Color::white().opacity(dark ? 0.03 : 0.5), Color::clear()},
                                                         UnitPoint::topLeading(), UnitPoint::center()})});

    // The columns meet at the top; the left is fixed at 140 wide and the right takes what remains
    // after padding, spacing and the 0.5-wide rule.
    return HStack({.alignment = VerticalAlignment::top, .spacing = 16},
                  {left, Rectangle().fill(line).frame({.width = 0.5}), right})
        .lineLimit(1)
        .padding(16)
        .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .clipped(false)
        .foregroundStyle(text)
        .containerBackground(sheen)
        .widgetURL("board://kalender?tag=2025-03-17");
  });
}

}  // namespace ui::samples
