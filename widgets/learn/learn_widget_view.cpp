/*
 * Draws one LearnEntry in the small, medium or large family. The body reads the family from the
 * environment and hands the entry to LearnLayouts, whose methods return the children of that
 * family's stack. The card, reveal and grade buttons, the finished view and the statistics are
 * small value types; each wraps its drawing in WithPalette to get the colours. Buttons run intents
 * in place, and a tap elsewhere follows the widget URL.
 */
#include "widgets/learn/learn_widget_view.hpp"


#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "design/intent_button.hpp"
#include "intents/grade_card_intent.hpp"
#include "intents/reveal_card_intent.hpp"
#include "platform/appintents/app_intent.hpp"
#include "widgets/learn/card_face.hpp"
#include "platform/foundation/count_text.hpp"

namespace velloquin::learn {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

namespace {

// The deck symbol shared by the headers of all three families.
constexpr const char* kDeckSymbol = "rectangle.on.rectangle.angled";

/// A button that runs `intent` in place; its content shows as pending while it runs.
template <class Intent>
ui::View intentButton(const Intent& intent, const ui::View& label) {
  // Every reveal and grade button goes through here, so all of them show as pending while their
  // intent runs.
  return ui::Button(buttonIntent(intent), label).invalidatableContent();
}

/// Filled with the card tone and edged with a fine line inside.
ui::View framedSurface(const Palette& p, double cornerRadius) {
  // Both shapes share the corner radius, so fill and border line up. The border is drawn inside
  // the shape at 0.75 points.
  return ui::ZStack({
      ui::RoundedRectangle(cornerRadius, ui::CornerStyle::continuous).fill(p.card),
      ui::RoundedRectangle(cornerRadius, ui::CornerStyle::continuous).strokeBorder(p.line, 0.75),
  });
}

// With no deck chosen the title names all decks, whatever deck the shown card belongs to.
std::string deckTitle(const LearnEntry& entry) { return entry.deck.value_or("Lernkarten"); }

// Only a streak of exactly 1 takes the singular; every other value, zero included, uses the
// plural.
std::string streakText(std::int64_t streak) {
  return streak == 1 ? std::string("1 Tag in Folge") : foundation::countText(streak) + " Tage in Folge";
}

// A full-width button on the accent fill that sends the reveal intent for this card's id.
struct RevealButton {
  CardItem card;
  bool large = false;

  ui::View body() const {
    // The lambda captures a copy of the button, so drawing does not depend on this object staying
    // alive.
    return WithPalette([self = *this](const Palette& p) {
      const ui::Color ink = p.onFill;
      const ui::Color ground = p.solidFill(p.accent);
      // The large family gets more padding and a larger font.
      const double vertical = self.large ? 8 : 6;
      return intentButton(
          RevealCardIntent(self.card.id),
          ui::Label(ui::Text("Antwort zeigen"), "eye")
              .font(Font::system(self.large ? 12 : 11, Font::Weight::semibold))
              .foregroundStyle(ink)
              .frame({.maxWidth = ui::infinity})
              .padding({.top = vertical, .bottom = vertical})
              .background(ui::RoundedRectangle(9, ui::CornerStyle::continuous).fill(ground)));
    });
  }
  operator ui::View() const { return body(); }
};

// One grade button: its title and optional symbol tinted by grade, an optional muted line below,
// all on the framed card surface. A tap sends the grade for this card.
struct GradeButton {
  CardItem card;
  std::int64_t grade = 0;
  std::string title;
  std::optional<std::string> symbol;
  std::optional<std::string> sub;

  // Again is drawn in the danger tone and the easiest grade in the ok tone; the middle grades keep
  // the text tone.
  ui::Color tint(const Palette& p) const {
    if (grade == 0) return p.danger;
    if (grade == 3) return p.ok;
    return p.text;
  }

  ui::View body() const {
    return WithPalette([self = *this](const Palette& p) {
      ui::View mark;
      if (self.symbol) mark = ui::Image(*self.symbol).font(Font::system(9.5, Font::Weight::bold));
      ui::View subLine;
      if (self.sub) {
        subLine = ui::Text(*self.sub).font(Font::system(9)).foregroundStyle(p.muted).lineLimit(1);
      }
      // A second line takes a point off the padding above and below.
      const double vertical = self.sub ? 5 : 6;
      const ui::View label =
          ui::VStack({.alignment = HorizontalAlignment::center, .spacing = 1},
                     {
                         ui::HStack({.alignment = VerticalAlignment::center, .spacing = 3},
                                    {
                                        mark,
                                        ui::Text(self.title)
                                            .font(Font::system(10.5, Font::Weight::semibold))
                                            .lineLimit(1)
                                            .minimumScaleFactor(0.8),
                                    })
                             .foregroundStyle(self.tint(p)),
                         subLine,
                     })
              // Room on either side, so a title never runs into the button's edge.
              .padding({.leading = 4, .trailing = 4})
              .frame({.maxWidth = ui::infinity})
              .padding({.top = vertical, .bottom = vertical})
              .background(framedSurface(p, 9));
      // An absent isNew is sent as not new, the same default the entry's queue applies to
      // scheduled cards.
      const bool wasNew = self.card.isNew.value_or(false);
      return intentButton(GradeCardIntent(self.card.id, self.grade, wasNew), label);
    });
  }
  operator ui::View() const { return body(); }
};

struct StatLine {
  /// How a line too wide for its column gives way: never by cutting its figure.
  enum class Fit { whole, withoutSymbol, shrunk };

  std::string symbol;
  std::string text;
  Fit fit = Fit::whole;

  ui::View body() const {
    return WithPalette([self = *this](const Palette& p) {
      ui::View line;
      switch (self.fit) {
        case Fit::whole: line = keyText(ui::Label(ui::Text(self.text), self.symbol)); break;
        case Fit::withoutSymbol: line = keyText(ui::Text(self.text)); break;
        // Only the shrunk form skips keyText, and it may scale its text down to 70 percent.
        case Fit::shrunk: line = ui::Text(self.text).minimumScaleFactor(0.7); break;
      }
      return line.font(Font::system(10, Font::Weight::medium)).foregroundStyle(p.muted).lineLimit(1);
    });
  }
  operator ui::View() const { return body(); }
};

/// The medium column's two statistics: a column too narrow for a long streak leaves out
/// both symbols (so the lines still match) before the texts shrink.
ui::View statLines(const LearnEntry& entry) {
  // Each candidate draws both lines with the same fit. ViewThatFits takes the first of whole,
  // without symbol and shrunk that fits the column's width, so the two lines never mix forms.
  std::vector<ui::View> candidates;
  for (const StatLine::Fit fit : {StatLine::Fit::whole, StatLine::Fit::withoutSymbol, StatLine::Fit::shrunk}) {
    candidates.push_back(ui::VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 8},
        {
            StatLine{.symbol = "checkmark.circle", .text = foundation::countText(entry.reviewedToday) + " heute", .fit = fit},
            StatLine{.symbol = "flame", .text = streakText(entry.streak), .fit = fit},
        }));
  }
  return ui::ViewThatFits(ui::Axis::horizontal, std::move(candidates));
}

// The card face in a framed panel that fills its space, with the card's source line below when it
// has one.
struct CardPanel {
  CardItem card;
  bool revealed = false;
  double size = 0;
  int lines = 0;

  ui::View body() const {
    return WithPalette([self = *this](const Palette& p) {
      ui::View source;
      // The source line appears only for a non-empty cite.
      if (self.card.cite && !self.card.cite->empty()) {
        source = ui::Text("↗ " + *self.card.cite)
                     .font(Font::system(9.5))
                     .foregroundStyle(p.faint)
                     .lineLimit(1);
      }
      // The zero-sized spacer pushes the source line to the panel's bottom while the face stays at
      // the top.
      return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                        {
                            CardFace{.card = self.card,
                                     .revealed = self.revealed,
                                     .size = self.size,
                                     .lines = self.lines,
                                     .compact = false},
                            ui::Spacer(0),
                            source,
                        })
          .padding(10)
          .frame({.maxWidth = ui::infinity,
                  .maxHeight = ui::infinity,
                  .alignment = ui::Alignment::topLeading})
          .background(framedSurface(p, 12));
    });
  }
  operator ui::View() const { return body(); }
};

struct DoneView {
  LearnEntry entry;
  bool compact = false;

  // The cases are checked in order: no cards at all, nothing waiting, then a waiting card, worded
  // by how many calendar days separate the entry's day from its due day.
  std::string message() const {
    if (!entry.hasCards) return "Erstelle Karten aus Markierungen oder Notizen.";
    if (!entry.nextDue) return "Für heute ist nichts mehr fällig.";
    const foundation::Calendar calendar = DateKit::calendar();
    // Counting from the start of each day makes 23:50 and 00:10 one day apart, though only twenty
    // minutes pass. If the calendar gives no difference, the same-day wording is used.
    const int days = calendar
                         .difference(foundation::CalendarUnit::day,
                                     calendar.startOfDay(entry.date),
                                     calendar.startOfDay(*entry.nextDue))
                         .value_or(0);
    const std::string time = DateKit::time(*entry.nextDue);
    if (days <= 0) return "Nächste Karte um " + time + ".";
    if (days == 1) return "Nächste Karte morgen um " + time + ".";
    // Days 2 to 6 name the weekday. From 7 days on, only the date is given, without a time.
    if (days <= 6) {
      return "Nächste Karte am " + DateKit::format(*entry.nextDue, "EEEE") + " um " + time + ".";
    }
    return "Nächste Karte am " + DateKit::format(*entry.nextDue, "dMMMM") + ".";
  }

  ui::View body() const {
    return WithPalette([self = *this](const Palette& p) {
      // Compact, as in the small family, aligns to the leading edge with smaller type; otherwise
      // everything is centred.
      const bool tight = self.compact;
      const bool hasCards = self.entry.hasCards;
      return ui::VStack(
                 {.alignment = tight ? HorizontalAlignment::leading : HorizontalAlignment::center,
                  .spacing = 4},
                 {
                     ui::Spacer(0),
                     ui::Image(hasCards ? "checkmark.seal" : "rectangle.stack.badge.plus")
                         .font(Font::system(tight ? 20 : 24))
                         .foregroundStyle(hasCards ? p.ok : p.accent)
                         .widgetAccentable(),
                     ui::Text(ui::LocalizedStringKey(hasCards ? "Alles gelernt" : "Noch keine Karten"))
                         .font(Font::system(tight ? 13 : 14.5, Font::Weight::semibold,
                                            Font::Design::serif)),
                     ui::Text(self.message())
                         .font(Font::system(tight ? 10 : 11))
                         .foregroundStyle(p.muted)
                         .multilineTextAlignment(tight ? ui::TextAlignment::leading
                                                         : ui::TextAlignment::center)
                         .lineLimit(3),
                     ui::Spacer(0),
                 })
          .frame({.maxWidth = ui::infinity,
                  .maxHeight = ui::infinity,
                  .alignment = tight ? ui::Alignment::leading : ui::Alignment::center});
    });
  }
  operator ui::View() const { return body(); }
};

/// The parts of the widget, each returning the children of its family's stack.
struct LearnLayouts {
  // Holds a reference, so the layouts must not outlive the entry; the body keeps that entry as a
  // copy inside its closure.
  const LearnEntry& entry;

  // What the small count pill and the medium figure show: due cards plus new cards admitted today.
  std::int64_t openCount() const { return entry.due + entry.fresh; }

  // Compact drops the interval lines. The again line is fixed at ten minutes, which is what
  // preview gives for grade 0.
  std::vector<ui::View> grades(const CardItem& card, bool compact) const {
    auto sub = [&](std::string text) {
      return compact ? std::nullopt : std::optional<std::string>(std::move(text));
    };
    return {
        GradeButton{.card = card, .grade = 0, .title = "Nochmal", .symbol = std::nullopt, .sub = sub("10 Min.")},
        GradeButton{.card = card, .grade = 1, .title = "Schwer", .symbol = std::nullopt, .sub = sub(entry.preview(1))},
        GradeButton{.card = card, .grade = 2, .title = "Gut", .symbol = std::nullopt, .sub = sub(entry.preview(2))},
        GradeButton{.card = card, .grade = 3, .title = "Leicht", .symbol = std::nullopt, .sub = sub(entry.preview(3))},
    };
  }

  std::vector<ui::View> small(const Palette& p) const {
    ui::View count;
    // The pill appears only when something is open, so a finished deck shows the title alone.
    if (openCount() >= 1) count = CountPill{.value = openCount(), .tint = p.accent};
    // The title names what the count beside it counts: the chosen deck, or with none
    // chosen all decks ("Lernkarten"), never only the deck of the card shown.
    const std::string title = deckTitle(entry);
    std::vector<ui::View> children{
        ui::HStack({.alignment = VerticalAlignment::center, .spacing = 4},
                   {
                       ui::Image(kDeckSymbol)
                           .font(Font::system(10, Font::Weight::semibold))
                           .foregroundStyle(p.accent)
                           .widgetAccentable(),
                       ui::Text(title)
                           .font(Font::system(10.5, Font::Weight::semibold))
                           .foregroundStyle(p.accent)
                           .lineLimit(1),
                       ui::Spacer(2),
                       count,
                   }),
    };
    // Without a card, the finished view takes the rest of the small widget.
    if (!entry.card) {
      children.push_back(DoneView{.entry = entry, .compact = true});
      return children;
    }
    const CardItem& card = *entry.card;
    // The face gets one line fewer when revealed, and the two grade buttons sit below it instead
    // of the single reveal button.
    children.push_back(CardFace{.card = card,
                                .revealed = entry.revealed,
                                .size = 12.5,
                                .lines = entry.revealed ? 3 : 4,
                                .compact = true}
                           .body()
                           .frame({.maxWidth = ui::infinity,
                                   .maxHeight = ui::infinity,
                                   .alignment = ui::Alignment::topLeading}));
    // The small family offers only again and Gewusst, which sends grade 2.
    if (entry.revealed) {
      children.push_back(ui::HStack(
          {.alignment = VerticalAlignment::center, .spacing = 5},
          {
              GradeButton{.card = card, .grade = 0, .title = "Nochmal",
                          .symbol = "arrow.counterclockwise", .sub = std::nullopt},
              GradeButton{.card = card, .grade = 2, .title = "Gewusst", .symbol = "checkmark", .sub = std::nullopt},
          }));
    } else {
      children.push_back(RevealButton{.card = card, .large = false});
    }
    return children;
  }

  std::vector<ui::View> medium(const Palette& p) const {
    const std::int64_t n = openCount();
    // The left column has a fixed width of 96 points and holds the header, the open count and the
    // statistics. The figure turns to the ok tone at zero, and the label takes the singular only
    // for exactly one.
    std::vector<ui::View> children{
        ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8},
                   {
                       WidgetHeader{.symbol = kDeckSymbol, .title = deckTitle(entry), .trailing = ui::EmptyView()},
                       ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                                  {
                                      numericTransition(
                                          ui::Text(ui::LocalizedStringKey("%lld", {n}))
                                              .font(Font::system(30, Font::Weight::medium,
                                                                 Font::Design::serif))
                                              .foregroundStyle(n < 1 ? p.ok : p.text)),
                                      ui::Text(ui::LocalizedStringKey(n == 1 ? "Karte offen" : "Karten offen"))
                                          .font(Font::system(10, Font::Weight::medium))
                                          .foregroundStyle(p.muted),
                                  }),
                       ui::Spacer(0),
                       statLines(entry),
                   })
            .frame({.width = 96, .alignment = ui::Alignment::leading}),
    };
    // Without a card, the finished view fills the right side of the medium widget.
    if (!entry.card) {
      children.push_back(DoneView{.entry = entry, .compact = false});
      return children;
    }
    const CardItem& card = *entry.card;
    // The right column stacks the card panel above either the reveal button or the compact grade
    // row.
    children.push_back(ui::VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 7},
        {
            CardPanel{.card = card, .revealed = entry.revealed, .size = 13.5, .lines = 4},
            entry.revealed
                ? ui::HStack({.alignment = VerticalAlignment::center, .spacing = 5},
                             grades(card, true))
                : ui::View(RevealButton{.card = card, .large = false}),
        }));
    return children;
  }

  std::vector<ui::View> large(const Palette& p) const {
    ui::View duePill;
    // Each pill appears only for a count of at least one; the due pill carries the accent tint and
    // the new one none.
    if (entry.due >= 1) duePill = Pill{.text = foundation::countText(entry.due) + " fällig", .tint = p.accent};
    ui::View freshPill;
    if (entry.fresh >= 1) freshPill = Pill{.text = foundation::countText(entry.fresh) + " neu", .tint = std::nullopt};
    std::vector<ui::View> children{
        WidgetHeader{.symbol = kDeckSymbol,
                     .title = deckTitle(entry),
                     .trailing = ui::Group({duePill, freshPill})},
    };
    // In the large family, the card panel or the finished view sits between the header and the
    // footer.
    if (!entry.card) {
      children.push_back(DoneView{.entry = entry, .compact = false});
    } else {
      const CardItem& card = *entry.card;
      children.push_back(
          CardPanel{.card = card, .revealed = entry.revealed, .size = 16, .lines = 7});
      children.push_back(entry.revealed
                             ? ui::HStack({.alignment = VerticalAlignment::center, .spacing = 5},
                                          grades(card, false))
                             : ui::View(RevealButton{.card = card, .large = true}));
    }
    // The statistics link names the chosen deck under "stapel"; with all decks the query stays
    // empty.
    std::map<std::string, std::string> query;
    if (entry.deck) query["stapel"] = *entry.deck;
    children.push_back(Hairline{});
    children.push_back(ui::HStack(
        {.alignment = VerticalAlignment::center, .spacing = 14},
        {
            StatLine{.symbol = "checkmark.circle",
                     .text = foundation::countText(entry.reviewedToday) + " heute gelernt"},
            StatLine{.symbol = "flame", .text = streakText(entry.streak)},
            ui::Spacer(0),
            ui::Link(DeepLink::make("lernen", std::nullopt, query),
                     ui::Text("Statistik")
                         .font(Font::system(10, Font::Weight::semibold))
                         .foregroundStyle(p.accent)),
        }));
    return children;
  }
};

}  // namespace

ui::View LearnWidgetView::body() const {
  const LearnEntry& e = entry;
  // The entry is copied into the closures, so the drawing does not refer to this view's member.
  return ui::WithEnvironment([e](const ui::EnvironmentValues& env) {
           const ui::WidgetFamily family = env.widgetFamily;
           return ui::View(WidgetShell([e, family](const Palette& p) -> ui::View {
             // An entry without a snapshot shows only the reason, in the compact form for the
             // small family.
             if (!e.connected) return NotConnected{.diagnosis = e.diagnosis, .compact = family == ui::WidgetFamily::systemSmall};
             const LearnLayouts layouts{e};
             if (family == ui::WidgetFamily::systemSmall) {
               return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                                 layouts.small(p));
             }
             if (family == ui::WidgetFamily::systemLarge) {
               return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                                 layouts.large(p));
             }
             // Any family other than small and large falls back to the medium layout.
             return ui::HStack({.alignment = VerticalAlignment::top, .spacing = 16},
                               layouts.medium(p));
           }));
         })
      .widgetURL(DeepLink::learn(entry.deck, entry.card.has_value()));
}

}  // namespace velloquin::learn
