/*
 * Turns a TodayEntry into the widget's view. body reads the family from the environment and,
 * inside WidgetShell, picks the not-connected state, the empty state or one of three layouts:
 * TodaySmall, TodayMedium and TodayLarge, whose wide flag serves extra large. Each layout copies
 * the plan and takes the entry's date as "now", gets its colours from WithPalette, and picks slots
 * through current, upcoming and selectSlots. The large layouts build candidate views fullest first
 * and hand them to ViewThatFits, which keeps the first that fits, so the order of candidates is
 * the cutting order. The whole view carries a widget URL to the calendar at the entry's date.
 */
#include "widgets/today/today_widget_view.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components/empty_state.hpp"
#include "design/components/hairline.hpp"
#include "design/components/more_rows.hpp"
#include "design/components/not_connected.hpp"
#include "design/components/widget_header.hpp"
#include "design/components/yielding_row.hpp"
#include "design/palette_environment.hpp"
#include "design/widget_shell.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/today/clock_text.hpp"
#include "widgets/today/day_plan_arithmetic.hpp"
#include "widgets/today/slot_selection.hpp"
#include "widgets/today/today_blocks.hpp"
#include "widgets/today/today_lines.hpp"

namespace velloquin::today {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

namespace {

// Shared by every header and by the empty state, so all families show the same symbol and title.
constexpr const char* kSymbol = "sun.max";
constexpr const char* kTitle = "Mein Tag";

/// The slot running now, else the next one to come.
std::optional<PlanSlot> heroSlot(const DayPlan& plan, foundation::Date now) {
  // A running slot wins over upcoming ones; with neither, callers fall back to a due row or the
  // free figure.
  if (auto running = current(plan, now)) return running;
  const std::vector<PlanSlot> next = upcoming(plan, now);
  if (!next.empty()) return next.front();
  return std::nullopt;
}

/// "FÄLLIG", "DANACH", "ARBEITSZEIT": small spaced capitals over a section.
ui::Text sectionLabel(const char* text, double tracking, const Palette& p) {
  // Tracking is left to the caller: 0.6 in small and medium, 0.5 in the large layouts.
  return ui::Text(ui::LocalizedStringKey(text))
      .font(Font::system(8.5, Font::Weight::bold))
      .tracking(tracking)
      .foregroundStyle(p.muted);
}

/// The free time in words above the bar, when the hero took the figure's place.
ui::View freeLineAboveBar(const DayPlan& plan, foundation::Date now, const Palette& p) {
  // Only drawn when a hero is shown, since without one FreeFigure already states the free time;
  // the 5-point bottom padding is the gap the small test measures to the bar's now marker.
  return ui::Text(freeLine(plan, now))
      .font(Font::system(10, Font::Weight::medium))
      .foregroundStyle(p.muted)
      .padding(ui::Edges::bottom, 5);
}

// A missing due list reads as empty, so callers can test empty() and index without checking the
// optional.
std::vector<DueBrief> dueItems(const DayPlan& plan) { return plan.due.value_or(std::vector<DueBrief>{}); }

// Small family: one main part between the header and the day bar.
struct TodaySmall {
  DayPlan plan;
  foundation::Date now;

  ui::View body() const {
    // The closure captures copies of plan and now, so it does not depend on this struct staying
    // alive.
    return WithPalette([plan = plan, now = now](const Palette& p) {
      const std::optional<PlanSlot> hero = heroSlot(plan, now);
      const std::vector<DueBrief> due = dueItems(plan);
      ui::View main;
      // Preference: the hero, else only the first due item (without its late pill), else the free
      // figure at size 26.
      if (hero) {
        main = NowHero{.slot = *hero, .now = now, .titleSize = 15};
      } else if (!due.empty()) {
        main = ui::Group({
            sectionLabel("FÄLLIG", 0.6, p).padding(ui::Edges::bottom, 4),
            DueCheckRow{.item = due.front(), .size = 11.5, .showLate = false},
        });
      } else {
        main = FreeFigure{.plan = plan, .now = now, .size = 26};
      }
      // The bar is always last; the free line above it appears only with a hero, mirroring the
      // choice of main part.
      return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                        {
                            WidgetHeader{.symbol = kSymbol, .title = kTitle, .trailing = ui::EmptyView()},
                            ui::Spacer(10),
                            main,
                            ui::Spacer(10),
                            hero ? freeLineAboveBar(plan, now, p) : ui::EmptyView(),
                            DayBar{.plan = plan, .now = now, .height = 4},
                        });
    });
  }
  // Lets the struct be returned where a ui::View is expected, as TodayWidgetView::body does.
  operator ui::View() const { return body(); }
};

// Medium family: the small layout's content in a 140-wide left column, and a right column listing
// what follows and what is due.
struct TodayMedium {
  DayPlan plan;
  foundation::Date now;

  ui::View body() const {
    return WithPalette([plan = plan, now = now](const Palette& p) {
      const std::optional<PlanSlot> hero = heroSlot(plan, now);

      // Same parts as TodaySmall except that a due row never takes the hero's place here; due
      // items go to the right column.
      const ui::View left =
          ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                     {
                         WidgetHeader{.symbol = kSymbol, .title = kTitle, .trailing = ui::EmptyView()},
                         ui::Spacer(10),
                         hero ? ui::View(NowHero{.slot = *hero, .now = now, .titleSize = 15})
                              : ui::View(FreeFigure{.plan = plan, .now = now, .size = 26}),
                         ui::Spacer(10),
                         hero ? freeLineAboveBar(plan, now, p) : ui::EmptyView(),
                         DayBar{.plan = plan, .now = now, .height = 4},
                     })
              .frame({.width = 140, .alignment = ui::Alignment::leading});

      // The hero is already on the left; leave out every slot identical to it.
      std::vector<PlanSlot> following;
      // Compared with ==, so every copy equal to the hero is dropped, not just the first; the test
      // with three copies of the hero relies on this.
      for (const PlanSlot& slot : upcoming(plan, now)) {
        if (!(hero && slot == *hero)) following.push_back(slot);
      }
      const std::vector<DueBrief> due = dueItems(plan);

      // Up to four rows in all, and room for at least one due item when there are any.
      const std::size_t slotCount = std::min<std::size_t>(following.size(), 3);
      // slotCount is at most 3, so 4 - slotCount is at least 1 and never underflows. For example,
      // 5 following slots and 2 due give 3 slot rows and 1 due row; 2 slots and 6 due give 2 and
      // 2; no slot and 6 due give 0 and 4.
      const std::size_t dueCount = std::min(due.size(), 4 - slotCount);
      // A section's label counts the rows it leaves out, at its right: four rows fill the
      // column, so a line of its own would cost one of them.
      const auto label = [&p](const char* text, std::size_t leftOut) {
        // Label, a 4-point gap, then MoreRows with the left-out count on the label's own line; a
        // count of 0 adds no "+ N weitere" text, as the medium tests expect.
        return ui::HStack({.alignment = VerticalAlignment::firstTextBaseline, .spacing = 0},
                          {sectionLabel(text, 0.6, p), ui::Spacer(4),
                           MoreRows{.count = static_cast<std::int64_t>(leftOut)}});
      };

      std::vector<ui::View> rows;
      // With nothing to list, one muted sentence sits between two spacers; it says the day is free
      // after the hero, or that nothing more is on today.
      if (slotCount == 0 && dueCount == 0) {
        rows = {ui::Spacer(0),
                ui::Text(
                    ui::LocalizedStringKey(hero ? "Danach ist der Tag frei." : "Heute steht nichts mehr an."))
                    .font(Font::system(11.5))
                    .foregroundStyle(p.muted),
                ui::Spacer(0)};
      } else {
        if (slotCount > 0) {
          // Counts the following slots beyond the three shown, e.g. 4 following give "+ 1
          // weitere".
          rows.push_back(label("DANACH", following.size() - slotCount));
          for (std::size_t i = 0; i < slotCount; ++i) {
            rows.push_back(SlotRow{.slot = following[i], .now = now, .compact = true});
          }
        }
        if (dueCount > 0) {
          // The 2-point top padding only applies after slot rows; together with the stack's
          // 8-point spacing it gives the 10-point gap the medium test checks.
          rows.push_back(label("FÄLLIG", due.size() - dueCount).padding(ui::Edges::top, slotCount == 0 ? 0 : 2));
          for (std::size_t i = 0; i < dueCount; ++i) {
            rows.push_back(DueCheckRow{.item = due[i], .size = 11.5, .showLate = false});
          }
        }
        // Trailing spacer keeps the rows pushed to the top of the column.
        rows.push_back(ui::Spacer(0));
      }
      // The right column takes all the width left beside the 140-point left one.
      const ui::View right = ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, rows)
                                 .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});

      // Top-aligned with 16 points between the columns, so the right column starts 140 + 16 past
      // the left edge of the content.
      return ui::HStack({.alignment = VerticalAlignment::top, .spacing = 16}, {left, right});
    });
  }
  operator ui::View() const { return body(); }
};

// Large and extra-large families; stale adds the outdated note, and wide switches to the
// two-column layout.
struct TodayLarge {
  DayPlan plan;
  foundation::Date now;
  bool stale = false;
  bool wide = false;

  ui::View body() const {
    // Copies the whole struct into the closure so the private layout helpers can run on it later.
    return WithPalette([self = *this](const Palette& p) {
      if (self.wide) return self.wideLayout(p);
      // Fullest first: slots go before due rows (those over first, then the latest), and
      // the first due row stays; the parts that tell the day (figure, bar, tomorrow,
      // stale note) are in every layout.
      const std::size_t slots = self.plan.items ? self.plan.items->size() : 0;
      const std::size_t due = dueItems(self.plan).size();
      // Caps of 7 slots and 3 due rows bound how many candidates are built; the view's height then
      // decides which one is used.
      const std::size_t mostSlots = std::min<std::size_t>(slots, 7);
      const std::size_t mostDue = std::min<std::size_t>(due, 3);
      std::vector<ui::View> candidates;
      // s counts down and stops at 1, so a day without slots adds nothing here. With 10 slots and
      // 5 due this gives (7,3), (6,3) … (1,3).
      for (std::size_t s = mostSlots; s >= 1; --s) candidates.push_back(self.layout(s, mostDue, p));
      // Then the due rows shrink while one slot stays: with mostDue 3, d runs 2 then 1, so the
      // first due row is never cut.
      for (std::size_t d = mostDue; d-- > 1;) candidates.push_back(self.layout(std::min<std::size_t>(1, slots), d, p));
      // Only reached when neither loop added a candidate, for example with no slots and at most
      // one due item.
      if (candidates.empty()) candidates.push_back(self.layout(0, mostDue, p));
      // ViewThatFits keeps the first candidate whose height fits, so the fullest layout that fits
      // wins.
      return ui::ViewThatFits(std::move(candidates));
    });
  }
  operator ui::View() const { return body(); }

 private:
  // The date at the right is formatted as weekday, day and month, e.g. "Mittwoch, 12. März" on the
  // fixture's Wednesday.
  ui::View header(const Palette& p) const {
    return WidgetHeader{.symbol = kSymbol,
                        .title = kTitle,
                        .trailing = ui::Text(DateKit::format(now, "EEEE, d. MMMM"))
                                        .font(Font::system(10, Font::Weight::medium))
                                        .foregroundStyle(p.muted)};
  }

  /// The free figure with the working hours at its right.
  ui::View figure(const Palette& p) const {
    ui::View hours;
    const std::optional<std::string> from = clockText(plan.from);
    const std::optional<std::string> to = clockText(plan.to);
    // An unset off counts as a working day; hours are shown only when both times can be read by
    // clockText.
    if (plan.off != true && from && to) {
      std::string start = *from;
      // Every " Uhr" is removed from the start only, so a range reads "8–17:30 Uhr" rather than
      // repeating the unit, as the large test expects for 8:00 to 17:30.
      for (std::size_t at; (at = start.find(" Uhr")) != std::string::npos;) start.erase(at, 4);
      hours = ui::VStack(
          {.alignment = HorizontalAlignment::trailing, .spacing = 1},
          {
              sectionLabel("ARBEITSZEIT", 0.5, p),
              ui::Text(ui::LocalizedStringKey("%@–%@", {start, *to}))
                  .font(Font::system(12, Font::Weight::semibold, Font::Design::rounded).monospacedDigit()),
          });
    }
    // Bottom-aligned so the hours sit on the figure's baseline, with the spacer pushing them to
    // the right edge.
    return ui::HStack({.alignment = VerticalAlignment::bottom, .spacing = 14},
                      {FreeFigure{.plan = plan, .now = now, .size = 34}, ui::Spacer(0), hours});
  }

  /// At most `slotCount` slots of the day in plan order, past ones faded; when some are
  /// left out, those over go first and a line counts them all.
  ui::View slotList(std::size_t slotCount, const Palette& p) const {
    // With no slots, a two-line hint replaces the list and no count line is added.
    if (!plan.items || plan.items->empty()) {
      return ui::Text("Keine Termine und keine Arbeitsblöcke – plane in einem ToDo über „Zeit planen“.")
          .lineLimit(2)
          .font(Font::system(11.5))
          .foregroundStyle(p.muted);
    }
    // selectSlots decides which slots fit in slotCount and how many of those left out are still to
    // come.
    const SlotSelection shown = selectSlots(plan, now, slotCount);
    std::vector<ui::View> rows;
    for (const PlanSlot& slot : shown.slots) rows.push_back(SlotRow{.slot = slot, .now = now, .compact = false});
    // Slots over by now are left out silently: the line announces what is still to come.
    rows.push_back(MoreRows{.count = static_cast<std::int64_t>(shown.leftToCome)});
    // Rows are 7 apart in the large list, against 5 for due rows and 8 in medium.
    return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 7}, rows);
  }

  /// "FÄLLIG" and the first `dueCount` due rows; nothing when nothing is due.
  ui::View dueList(std::size_t dueCount, const Palette& p) const {
    const std::vector<DueBrief> due = dueItems(plan);
    // Nothing due removes the whole section, including its label.
    if (due.empty()) return ui::EmptyView();
    std::vector<ui::View> rows;
    // Bounded by both counts, so a dueCount larger than the list is harmless; late items show
    // their pill here, unlike small and medium.
    for (std::size_t i = 0; i < dueCount && i < due.size(); ++i) {
      rows.push_back(DueCheckRow{.item = due[i], .size = 11.5, .showLate = true});
    }
    // E.g. 5 due with 3 shown adds "+ 2 weitere".
    if (dueCount < due.size()) rows.push_back(MoreRows{.count = static_cast<std::int64_t>(due.size() - dueCount)});
    return ui::Group({sectionLabel("FÄLLIG", 0.5, p).padding(ui::Edges::top, 2),
                      ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 5}, rows)});
  }

  /// A hairline and "Morgen": tomorrow's free time and first slot.
  ui::View tomorrowLine(const Palette& p) const {
    // No brief for tomorrow leaves the line out, together with its hairline.
    if (!plan.tomorrow) return ui::EmptyView();
    const DayBrief& next = *plan.tomorrow;
    // A day off reads just "frei"; otherwise the free time goes through durationText, so 150 gives
    // "2,5 h frei". A missing value counts as 0.
    const ui::Text free = next.off == true
                              ? ui::Text("frei")
                              : ui::Text(ui::LocalizedStringKey("%@ frei", {durationText(next.free.value_or(0))}));
    ui::View firstSlot;
    // Tomorrow's first slot follows as "· start title", with empty text for missing parts, on one
    // line only.
    if (next.items && !next.items->empty()) {
      const PlanSlot& slot = next.items->front();
      firstSlot = ui::Text(ui::LocalizedStringKey("· %@ %@", {slot.t.value_or(""), slot.title.value_or("")}))
                      .font(Font::system(10))
                      .foregroundStyle(p.muted)
                      .lineLimit(1);
    }
    return ui::Group({Hairline{},
                      ui::HStack({.alignment = VerticalAlignment::center, .spacing = 6},
                                 {
                                     keyText(ui::Text("Morgen")
                                                 .font(Font::system(10, Font::Weight::semibold))
                                                 .foregroundStyle(p.muted)),
                                     keyText(free.font(Font::system(10, Font::Weight::medium)).foregroundStyle(p.ok)),
                                     firstSlot,
                                 })});
  }

  ui::View staleNote(const Palette& p) const {
    // Only for stale entries; a plan without a date says "gestern" instead.
    if (!stale) return ui::EmptyView();
    return ui::Text(
               ui::LocalizedStringKey("Stand von %@ – öffne Velloquin zum Aktualisieren.", {plan.date.value_or("gestern")}))
        .font(Font::system(9))
        .foregroundStyle(p.faint);
  }

  /// The large layout with at most `slotCount` slots and `dueCount` due rows.
  ui::View layout(std::size_t slotCount, std::size_t dueCount, const Palette& p) const {
    // Every large candidate has the same parts; only slotList and dueList change size between
    // candidates.
    return column({header(p), figure(p), DayBar{.plan = plan, .now = now, .height = 8}, Hairline{},
                   slotList(slotCount, p), dueList(dueCount, p), tomorrowLine(p), staleNote(p)});
  }

  /// The extra-large layout: the slots in a left column and what is due, tomorrow and the
  /// stale note in a right one, under a header across both. Each column shows as much
  /// as its own height holds (slots up to 9); tomorrow follows the due rows directly.
  ui::View wideLayout(const Palette& p) const {
    // Each column is cut on its own: the left one tries up to 9 slots, the right one up to 24 due
    // rows, and ViewThatFits picks the fullest that fits in each.
    const std::size_t slots = plan.items ? plan.items->size() : 0;
    std::vector<ui::View> lefts;
    // Same count-down as in body: no slots adds no candidate, and the fallback below shows the
    // no-slots hint.
    for (std::size_t s = std::min<std::size_t>(slots, 9); s >= 1; --s) {
      lefts.push_back(column({figure(p), DayBar{.plan = plan, .now = now, .height = 8}, Hairline{}, slotList(s, p)}));
    }
    if (lefts.empty()) {
      lefts.push_back(column({figure(p), DayBar{.plan = plan, .now = now, .height = 8}, Hairline{}, slotList(0, p)}));
    }
    // More rows than any right column holds are never tried.
    const std::size_t due = std::min<std::size_t>(dueItems(plan).size(), 24);
    std::vector<ui::View> rights;
    // The tomorrow line and stale note come straight after the due rows, and the trailing spacer
    // keeps them near the rows instead of at the foot of the column.
    for (std::size_t d = due; d >= 1; --d) {
      rights.push_back(column({dueList(d, p), tomorrowLine(p), staleNote(p), ui::Spacer(0)}));
    }
    // With nothing due, the right column holds only tomorrow and the stale note.
    if (rights.empty()) rights.push_back(column({tomorrowLine(p), staleNote(p), ui::Spacer(0)}));
    // The header spans both columns; between them sits a 0.5-point rule in the line colour, and
    // each column takes half of the remaining width.
    return column({header(p),
                   ui::HStack({.alignment = VerticalAlignment::top, .spacing = 20},
                              {
                                  ui::ViewThatFits(std::move(lefts))
                                      .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}),
                                  ui::Rectangle().fill(p.line).frame({.width = 0.5}),
                                  ui::ViewThatFits(std::move(rights))
                                      .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading}),
                              })});
  }

  // The vertical stack every large layout uses, leading-aligned with 10 points between its parts.
  static ui::View column(std::vector<ui::View> parts) {
    return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 10}, std::move(parts));
  }
};

}  // namespace

ui::View TodayWidgetView::body() const {
  // Reads the host's family from the environment, because the layout depends on it.
  return ui::WithEnvironment([entry = entry](const ui::EnvironmentValues& env) {
           const ui::WidgetFamily family = env.widgetFamily;
           const bool small = family == ui::WidgetFamily::systemSmall;
           // The palette is not used here; each layout gets its own from WithPalette.
           return WidgetShell([entry, family, small](const Palette&) -> ui::View {
                    // A missing connection is checked before the plan, so an unconnected entry
                    // never shows the empty state.
                    if (!entry.connected) return NotConnected{.diagnosis = entry.diagnosis, .compact = small};
                    if (!entry.plan) {
                      // Small gets the compact empty state without its message.
                      return EmptyState{.symbol = kSymbol,
                                        .title = kTitle,
                                        .message = small ? std::nullopt
                                                         : std::optional<std::string>(
                                                               "Öffne in Velloquin einmal den Kalender – "
                                                               "dann erscheint hier dein Tag."),
                                        .compact = small};
                    }
                    // Small and medium get only the plan and the time; stale and the wide flag
                    // matter only to the large layout.
                    if (small) return TodaySmall{.plan = *entry.plan, .now = entry.date};
                    if (family == ui::WidgetFamily::systemMedium) return TodayMedium{.plan = *entry.plan, .now = entry.date};
                    // Every other family falls through here; only extra large sets wide.
                    return TodayLarge{.plan = *entry.plan,
                                      .now = entry.date,
                                      .stale = entry.stale,
                                      .wide = family == ui::WidgetFamily::systemExtraLarge};
                  })
               .body();
         })
      .widgetURL(DeepLink::calendar(entry.date));
}

}  // namespace velloquin::today
