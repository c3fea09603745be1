#include "widgets/todo/todo_widget_view.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "data/date_kit.hpp"
#include "data/deep_link.hpp"
#include "design/components.hpp"
#include "platform/foundation/graphemes.hpp"
#include "platform/ui/ui.hpp"
#include "design/components/task_row.hpp"

namespace velloquin::todo {

using ui::Font;
using ui::HorizontalAlignment;

namespace {

// Row caps per size. In medium, tasks done today fill whatever the open rows leave, so kMediumRows
// bounds both lists together.
constexpr std::size_t kSmallRows = 4;
constexpr std::size_t kMediumRows = 4;

// Uppercases through ICU with German rules, so "Überfällig" becomes "ÜBERFÄLLIG" as the large
// layout's group titles need.
std::string uppercased(const std::string& text) {
  std::string upper;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getGermany()).toUTF8String(upper);
  return upper;
}

/// The title without the board's emoji in front of it ("🎓 Seminar" gives "Seminar"); a
/// title that begins with a letter or digit stays as it is.
std::string withoutLeadingIcon(const std::string& title) {
  // The first grapheme, so an emoji made of several bytes is taken whole.
  const std::string first = foundation::prefixOfGraphemes(title, 1);
  // The title stays unchanged when it is empty, when it is only that grapheme, or when no space
  // follows the grapheme, as in "🎓Seminar".
  if (first.empty() || title.size() <= first.size() || title[first.size()] != ' ') return title;
  const auto lead = static_cast<unsigned char>(first.front());
  const bool letter = std::isalnum(lead) || (lead >= 0xC3 && lead <= 0xC9);
  // When the lead byte passes the letter test the title is kept; otherwise the grapheme and the
  // space after it are dropped.
  return letter ? title : title.substr(first.size() + 1);
}

}  // namespace

ui::View TodoWidgetView::body() const {
  // The view is captured by value; its copies share the entry through shared_, so the closures
  // read the entry the view was built with.
  return ui::View(WidgetShell([self = *this](const Palette& p) {
                    return ui::WithEnvironment([self, p](const ui::EnvironmentValues& env) {
                      return self.content(p, env.widgetFamily);
                    });
                  }))
      .widgetURL(DeepLink::tasks());
}

ui::View TodoWidgetView::content(const Palette& p, ui::WidgetFamily family) const {
  // A disconnected entry shows NotConnected in every family, before any title or task is drawn;
  // only the small size asks for the compact form.
  if (!entry_.connected) return NotConnected{.diagnosis = entry_.diagnosis, .compact = family == ui::WidgetFamily::systemSmall};
  if (family == ui::WidgetFamily::systemSmall) return small(p);
  if (family == ui::WidgetFamily::systemLarge) return large(p);
  // Any family other than small and large gets the medium layout.
  return medium(p);
}

ui::Color TodoWidgetView::countTint(const Palette& p) const {
  // A single overdue task turns the count to the danger tint; zero or a negative count keeps the
  // accent.
  return entry_.overdue < 1 ? p.accent : p.danger;
}

ui::View TodoWidgetView::small(const Palette& p) const {
  // The count shows openCount rather than the number of rows, so it includes tasks the rows leave
  // out.
  const ui::View openCount =
      keyText(numericTransition(ui::Text(ui::LocalizedStringKey("%lld", {entry_.openCount}))
                                    .font(Font::system(18, Font::Weight::semibold, Font::Design::rounded)
                                              .monospacedDigit())
                                    .foregroundStyle(countTint(p)))
                  .widgetAccentable());
  // The board's name is what the title line is for: a narrow one leaves out the board's
  // emoji, then takes a second line, a little smaller, before the name is cut.
  const std::string plainTitle = withoutLeadingIcon(entry_.title);
  const auto titleLine = [&](const ui::View& title) {
    return ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline}, {title, ui::Spacer(4), openCount})
        .padding({.bottom = 8});
  };
  const auto titleText = [](const std::string& text) {
    return ui::Text(text).font(Font::system(14, Font::Weight::semibold, Font::Design::serif));
  };
  // The variants are tried in order: the full title on one line, then without the emoji, then the
  // emoji-free name on up to two lines scaled down to 0.8, and last the full title cut to one
  // line.
  const ui::View title = ui::ViewThatFits(
      ui::Axis::horizontal,
      {
          titleLine(keyText(titleText(entry_.title))),
          titleLine(keyText(titleText(plainTitle))),
          titleLine(titleText(plainTitle).lineLimit(2).minimumScaleFactor(0.8).keepsFirstWord()),
          titleLine(titleText(entry_.title).lineLimit(1)),
      });

  // With no open task the small size shows allDone even when tasks were done today; medium and
  // large list those tasks instead.
  if (entry_.open.empty()) {
    return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, {title, allDone(p, true)})
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
  }

  // Up to four rows, fewer when a two-line title leaves no room for them; the rest is counted.
  std::vector<ui::View> candidates;
  // One candidate per row count, from min(open, 4) down to 1, so the first candidate that fits
  // shows the most rows. With 7 open tasks the first candidate has 4 rows and announces 3 more;
  // the 3-row candidate announces 4.
  for (std::size_t shown = std::min(entry_.open.size(), kSmallRows); shown >= 1; --shown) {
    std::vector<ui::View> rows;
    for (std::size_t i = 0; i < shown; ++i) {
      rows.push_back(TaskRow{.task = entry_.open[i], .now = entry_.date, .style = TaskRow::Style::compact});
    }
    // The remainder is counted against openCount, not against the size of the open list.
    const ui::View more = MoreRows{.count = entry_.openCount - static_cast<std::int64_t>(shown)};
    candidates.push_back(ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                                    {
                                        title,
                                        ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 7}, rows),
                                        ui::Spacer(0),
                                        more,
                                    }));
  }
  return ui::ViewThatFits(std::move(candidates))
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading});
}

ui::View TodoWidgetView::medium(const Palette& p) const {
  const std::size_t shown = std::min(entry_.open.size(), kMediumRows);
  // shown is at most kMediumRows, so the subtraction cannot wrap. For example, 2 open and 3 done
  // tasks give 2 open rows and 2 done rows; 6 open tasks leave no room for done rows.
  const std::size_t doneShown = std::min(entry_.doneToday.size(), kMediumRows - shown);

  std::vector<ui::View> children{headerRow(p)};
  // The all-done note appears only when neither list has a row to show.
  if (shown == 0 && doneShown == 0) {
    children.push_back(allDone(p, false));
  } else {
    std::vector<ui::View> rows;
    for (std::size_t i = 0; i < shown; ++i) {
      rows.push_back(TaskRow{.task = entry_.open[i], .now = entry_.date, .style = TaskRow::Style::inline_});
    }
    for (std::size_t i = 0; i < doneShown; ++i) {
      rows.push_back(
          TaskRow{.task = entry_.doneToday[i], .now = entry_.date, .style = TaskRow::Style::inline_});
    }
    children.push_back(ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 6.5}, rows));
    children.push_back(ui::Spacer(0));
  }
  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, children)
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity,
              .alignment = ui::Alignment::topLeading});
}

ui::View TodoWidgetView::large(const Palette& p) const {
  // groups is empty only when there is no open task and nothing was done today, because the first
  // non-empty group always meets the full budget.
  const std::vector<DueGroup> groups = grouped(p);

  std::vector<ui::View> children{headerRow(p)};
  if (groups.empty()) {
    children.push_back(allDone(p, false));
  } else {
    std::vector<ui::View> list;
    std::int64_t shownOpen = 0;
    for (const DueGroup& group : groups) {
      list.push_back(ui::Text(uppercased(group.title))
                         .font(Font::system(9, Font::Weight::bold))
                         .tracking(0.6)
                         .foregroundStyle(group.tint)
                         .padding({.top = 3}));
      for (const TaskItem& task : group.tasks) {
        list.push_back(TaskRow{.task = task, .now = entry_.date, .style = TaskRow::Style::detailed});
        // Done-today rows are not counted, so the remainder below counts only open tasks trimmed
        // away by grouped. With 25 open tasks of which 7 are shown, it announces 18.
        if (!task.done.value_or(false)) ++shownOpen;
      }
    }
    children.push_back(ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 5}, list));
    children.push_back(ui::Spacer(0));
    children.push_back(MoreRows{.count = entry_.openCount - shownOpen, .inApp = true});
  }
  return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 8}, children)
      .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity,
              .alignment = ui::Alignment::topLeading});
}

std::vector<TodoWidgetView::DueGroup> TodoWidgetView::grouped(const Palette& p) const {
  std::vector<DueGroup> all{
      {"Überfällig", p.danger, {}}, {"Heute", p.accent, {}},       {"Morgen", p.muted, {}},
      {"Diese Woche", p.muted, {}}, {"Später", p.muted, {}},       {"Ohne Datum", p.muted, {}},
  };
  for (const TickedTask& task : entry_.open) {
    // The distance is taken from the entry's own date, not from the wall clock, so an entry made
    // for just after midnight groups tasks by the new day.
    const std::optional<int> days = DateKit::daysFromToday(task->due, entry_.date);
    // Tasks without a usable date go to "Ohne Datum". Below 0 days a task goes to "Überfällig", 0
    // to "Heute", 1 to "Morgen", 2 to 7 to "Diese Woche", and more to "Später". Seen from Saturday
    // 1 March, the 8th is still "Diese Woche" and the 9th is "Später".
    const std::size_t index = !days        ? 5
                              : *days < 0  ? 0
                              : *days == 0 ? 1
                              : *days == 1 ? 2
                              : *days <= 7 ? 3
                                           : 4;
    all[index].tasks.push_back(task);
  }

  // 17 points for a group's title and 31 for each of its rows, out of 288.
  constexpr double kTitleHeight = 17, kRowHeight = 31, kMinimumLeft = 48;
  double remaining = 288;
  // How many of the available rows fit below one more group title in what is left, never fewer
  // than zero. With 288 points left, floor((288 − 17) / 31) = 8.
  auto rowsThatFit = [&](std::size_t available) {
    const double fitting = std::floor((remaining - kTitleHeight) / kRowHeight);
    return std::min(available, static_cast<std::size_t>(std::max(0.0, fitting)));
  };

  std::vector<DueGroup> result;
  for (DueGroup& group : all) {
    // Groups are visited in the fixed order above. Once 48 points or fewer remain, every later
    // group is skipped. Above 48, (remaining − 17) / 31 exceeds 1, so every group that is kept has
    // at least one row.
    if (group.tasks.empty() || remaining <= kMinimumLeft) continue;
    const std::size_t n = rowsThatFit(group.tasks.size());
    group.tasks.resize(n);
    // Two overdue tasks use 17 + 2 × 31 = 79 points and leave 209. Ten overdue tasks are cut to 8
    // rows, use 265 points and leave 23, so no later group fits.
    remaining -= kTitleHeight + kRowHeight * static_cast<double>(n);
    result.push_back(std::move(group));
  }
  // Tasks done today come last and only while more than 48 points remain; remaining is not reduced
  // after them because nothing follows.
  if (!entry_.doneToday.empty() && remaining > kMinimumLeft) {
    const std::size_t n = rowsThatFit(entry_.doneToday.size());
    result.push_back({"Erledigt", p.ok,
                      std::vector<TaskItem>(entry_.doneToday.begin(),
                                            entry_.doneToday.begin() + static_cast<std::ptrdiff_t>(n))});
  }
  return result;
}

ui::View TodoWidgetView::headerRow(const Palette& p) const {
  return WidgetHeader{.symbol = "checklist", .title = entry_.title, .trailing = header(p)};
}

ui::View TodoWidgetView::header(const Palette& p) const {
  // The pill counts openCount with the same tint as the small size's count; the add link opens a
  // new task.
  return ui::Group({
      CountPill{.value = entry_.openCount, .tint = countTint(p)},
      AddLink{.url = DeepLink::make("neu", "aufgabe", {})},
  });
}

ui::View TodoWidgetView::allDone(const Palette& p, bool compact) const {
  // The compact form, used by the small size, sits at the leading edge below the title; otherwise
  // the note is centred.
  const HorizontalAlignment alignment = compact ? HorizontalAlignment::leading : HorizontalAlignment::center;
  const ui::TextAlignment lines = compact ? ui::TextAlignment::leading : ui::TextAlignment::center;

  ui::View next;
  // The next-task line is drawn only when the entry names a next task; otherwise next stays an
  // empty view.
  if (entry_.next) {
    next = nextText(*entry_.next)
               .font(Font::system(compact ? 10 : 11, Font::Weight::regular))
               .foregroundStyle(p.muted)
               .lineLimit(2)
               .multilineTextAlignment(lines);
  }
  // Only the "heute" filter says everything for today is done; every other filter says nothing is
  // open.
  const ui::Text message =
      entry_.filter == TodoFilter::heute ? ui::Text("Für heute alles erledigt") : ui::Text("Nichts offen");
  // Without compact, the spacers above and below centre the note vertically; compact drops the
  // upper spacer so the note starts right under the title.
  return ui::VStack({.alignment = alignment, .spacing = 4},
                    {
                        compact ? ui::EmptyView() : ui::Spacer(0),
                        ui::Image("checkmark.seal")
                            .font(Font::system(compact ? 20 : 24, Font::Weight::regular))
                            .foregroundStyle(p.ok)
                            .widgetAccentable(),
                        message
                            .font(Font::system(compact ? 12.5 : 14, Font::Weight::semibold,
                                               Font::Design::serif))
                            .lineLimit(2)
                            .multilineTextAlignment(lines),
                        next,
                        ui::Spacer(0),
                    })
      .frame({.maxWidth = ui::infinity,
              .alignment = compact ? ui::Alignment::leading : ui::Alignment::center});
}

ui::Text TodoWidgetView::nextText(const TaskItem& task) const {
  // An absent title reads "ToDo"; an empty one stays empty.
  const std::string name = task.title ? *task.title : "ToDo";
  // A due suffix is added only when the due text is set, is not empty, and dueShort returns a text
  // for it.
  const std::optional<std::string> due =
      task.due && !task.due->empty() ? DateKit::dueShort(task.due, entry_.date) : std::nullopt;
  ui::Text text = ui::Text(ui::LocalizedStringKey("Als Nächstes: %@", {name}));
  // For example, "Als Nächstes: Referat üben · Fr" for a task due 7 March, seen from 1 March.
  if (due) text = text + ui::Text(" · " + *due);
  return text;
}

}  // namespace velloquin::todo
