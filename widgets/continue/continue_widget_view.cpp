/*
 * Lays out one Continue entry per widget family inside the shared shell. An entry that is not
 * connected or has no items gets a state view. Small shows only the compact hero, and medium puts
 * the hero beside a 124-wide column of two plain rows and chips. Large stacks the hero over
 * detailed recent rows, with ViewThatFits choosing how many. The family is read from the
 * environment at layout time, and the whole widget links to the newest item or to the notes.
 */
#include "widgets/continue/continue_widget_view.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "widgets/continue/continue_hero.hpp"
#include "widgets/continue/quick_actions.hpp"
#include "widgets/continue/recent_row.hpp"
#include "widgets/continue/work_item_link.hpp"

namespace velloquin::continue_ {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

namespace {

ui::View sectionTitle(const Palette& p) {
  return ui::Text("ZULETZT")
      .font(Font::system(8.5, Font::Weight::bold))
      .tracking(0.6)
      .foregroundStyle(p.muted);
}

/// The recent list when there is no earlier item.
ui::View nothingEarlier(const Palette& p) {
  return ui::Text("Noch keine weiteren Notizen oder Arbeiten.").font(Font::system(11)).foregroundStyle(p.faint);
}

/// Rows for the items after the first, at most `count` of them.
std::vector<ui::View> recentRows(const std::vector<WorkItem>& items, std::size_t count,
                                 bool detailed) {
  std::vector<ui::View> rows;
  // Starts at 1 because item 0 is the hero, and stops when either the items or the count run out;
  // 3 items with count 4 give 2 rows.
  for (std::size_t i = 1; i < items.size() && rows.size() < count; ++i) {
    rows.push_back(RecentRow{.item = items[i], .detailed = detailed});
  }
  return rows;
}

ui::View content(const ContinueEntry& entry, ui::WidgetFamily family, const Palette& p) {
  const bool small = family == ui::WidgetFamily::systemSmall;
  // Checked before emptiness, so an unconnected entry shows its diagnosis even though its item
  // list is also empty.
  if (!entry.connected) return NotConnected{.diagnosis = entry.diagnosis, .compact = small};
  if (entry.items.empty()) {
    std::optional<std::string> message;
    // The small family gets only the symbol and title; the message is left out.
    if (!small) {
      message = "Sobald du eine Notiz oder Arbeit schreibst, kommst du hier mit einem Klick zurück.";
    }
    return EmptyState{
        .symbol = "square.and.pencil", .title = "Leg los", .message = message, .compact = small};
  }
  const WorkItem& first = entry.items.front();
  if (small) return ContinueHero{.item = first, .compact = true, .showWhere = false};
  if (family == ui::WidgetFamily::systemLarge) {
    // The hero keeps its own height at the top. Fewer recent rows before the quick
    // actions leave the widget, and a line counts the rows left out; with no earlier item
    // the section says so instead of vanishing.
    const std::size_t wanted = std::min<std::size_t>(4, entry.items.size() - 1);
    const ui::View hero =
        ContinueHero{.item = first, .compact = false, .showWhere = true}.body().fixedSize(false, true);
    std::vector<ui::View> candidates;
    // One candidate per row count from wanted down to 0, most rows first, so ViewThatFits takes
    // the fullest layout that fits. With wanted 4 and room for 2, MoreRows gets 4 − 2 = 2.
    for (std::size_t rows = wanted;; --rows) {
      std::vector<ui::View> recent = recentRows(entry.items, rows, true);
      // Only when there is no earlier item at all, so the placeholder line never sits beside real
      // rows.
      if (wanted == 0) recent.push_back(nothingEarlier(p));
      recent.push_back(MoreRows{.count = static_cast<std::int64_t>(wanted - rows)});
      candidates.push_back(ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                                      {hero, Hairline{}, sectionTitle(p),
                                       ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 9}, recent),
                                       ui::Spacer(0), QuickActions{.wide = true}}));
      // Breaking at 0 before the decrement keeps the unsigned counter from wrapping round.
      if (rows == 0) break;
    }
    // Last resort with no section, used when even the zero-row candidate is too tall.
    candidates.push_back(ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 12},
                                    {hero, ui::Spacer(0), QuickActions{.wide = true}}));
    return ui::ViewThatFits(std::move(candidates));
  }
  std::vector<ui::View> column{sectionTitle(p)};
  // Medium shows at most the second and third items, in plain form.
  for (ui::View& row : recentRows(entry.items, 2, false)) column.push_back(std::move(row));
  column.push_back(ui::Spacer(0));
  column.push_back(QuickActions{.wide = false});
  return ui::HStack(
      {.alignment = VerticalAlignment::top, .spacing = 16},
      {
          ContinueHero{.item = first, .compact = false, .showWhere = false}.body().frame(
              {.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}),
          ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, std::move(column))
              .frame({.width = 124, .alignment = ui::Alignment::leading}),
      });
}

}  // namespace

ui::View ContinueWidgetView::body() const {
  const ContinueEntry& e = entry;
  // Chosen from the entry alone, so an unconnected entry, whose items are empty, also opens the
  // notes.
  const std::string url = e.items.empty() ? DeepLink::notes() : workItemURL(e.items.front());
  // The entry and the family are copied into the closures, so they hold their own values rather
  // than references into this view.
  return ui::WithEnvironment([e](const ui::EnvironmentValues& env) {
           const ui::WidgetFamily family = env.widgetFamily;
           return ui::View(WidgetShell(
               [e, family](const Palette& p) { return content(e, family, p); }));
         })
      .widgetURL(url);
}

}  // namespace velloquin::continue_
