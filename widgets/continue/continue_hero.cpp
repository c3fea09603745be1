/*
 * Draws the Continue widget's hero card for one WorkItem. From top to bottom it shows an accent
 * header, the serif title, a meta line of context and age, optionally the last heading, the
 * progress, and, outside compact mode, a "Weiter" link. ContinueHero::body copies itself into
 * WithPalette's closure and stacks the helpers' views. Each helper returns an EmptyView where its
 * data is missing. Compact mode shrinks the title and spacing, allows three title lines instead of
 * two, and hides the progress text and the button.
 */
#include "widgets/continue/continue_hero.hpp"

#include <vector>

#include "design/components.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"
#include "widgets/continue/work_item_link.hpp"

namespace velloquin::continue_ {

using ui::Font;
using ui::HorizontalAlignment;
using ui::VerticalAlignment;

namespace {

/// "📄 Projekt · vor 2 Stunden": the context (with its emoji), a whole "·" and the live
/// age. A narrow card cuts the context after its first word, then leaves out the emoji,
/// then cuts the context anywhere, down to a few letters and "…"; only then does the
/// context go. Never the age.
ui::View metaLine(const WorkItem& item, const Palette& p) {
  // With neither context nor date there is no meta line at all.
  if (!item.context && !item.updated) return ui::EmptyView();
  // Built once and shared by both candidate rows.
  const ui::View age = item.updated ? keyText(ui::Text::relative(*item.updated)) : ui::EmptyView();
  const auto line = [](std::vector<ui::View> parts) {
    return ui::HStack({.alignment = VerticalAlignment::center, .spacing = 4}, std::move(parts));
  };
  std::vector<ui::View> candidates;
  if (item.context) {
    // Only the context row can shrink. The emoji joins the context only while the item has one and
    // fit.shows(0) holds; otherwise the context appears alone.
    candidates.push_back(YieldingRow(1, [&item, age, line](const RowFit& fit) {
      const std::string shown = item.icon && fit.shows(0) ? *item.icon + " " + *item.context : *item.context;
      ui::View context = fit.name(ui::Text(shown).lineLimit(1));
      // Three ems hold a few letters and "…"; a context cut to less says nothing.
      if (fit.lastResort) context = context.frame({.minWidth = 30, .alignment = ui::Alignment::leading});
      return line({context, keyText(ui::Text("·")), age});
    }));
  }
  // The last candidate, the age alone, is what remains when the context row cannot fit the width.
  candidates.push_back(line({age}));
  return ui::ViewThatFits(ui::Axis::horizontal, std::move(candidates))
      .font(Font::system(10, Font::Weight::medium))
      .foregroundStyle(p.muted);
}

ui::View progressText(const std::string& text, const Palette& p) {
  return ui::Text(text)
      .font(Font::system(9.5, Font::Weight::medium, Font::Design::rounded).monospacedDigit())
      .foregroundStyle(p.muted);
}

ui::View progress(const WorkItem& item, bool compact, const Palette& p) {
  // Compact mode never shows the text, even when the item has one.
  const bool showsText = !compact && item.progressText;
  // With a fraction the bar comes first, with the text under it; without a fraction only the text
  // can appear.
  if (item.fraction) {
    return ui::VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                      {
                          ProgressBar{.value = item.fraction, .tint = std::nullopt, .height = 4},
                          showsText ? progressText(*item.progressText, p) : ui::EmptyView(),
                      })
        .padding({.top = 2});
  }
  if (showsText) return progressText(*item.progressText, p);
  return ui::EmptyView();
}

ui::View continueButton(const WorkItem& item, const Palette& p) {
  // Opens the same URL that workItemURL builds for the item elsewhere in the widget.
  return ui::Link(workItemURL(item),
                  ui::HStack({.alignment = VerticalAlignment::center, .spacing = 4},
                             {
                                 ui::Text("Weiter").font(Font::system(11, Font::Weight::semibold)),
                                 ui::Image("arrow.right").font(Font::system(9, Font::Weight::bold)),
                             })
                      .foregroundStyle(p.onFill)
                      .padding({.top = 5, .leading = 11, .bottom = 5, .trailing = 11})
                      // Only the capsule takes the host's accent: tinting the label too
                      // would draw it in the capsule's own colour and hide it.
                      .background(ui::Capsule(ui::CornerStyle::continuous)
                                      .fill(p.solidFill(p.accent))
                                      .widgetAccentable()))
      .padding({.top = 2});
}

}  // namespace

ui::View ContinueHero::body() const {
  // A copy of the hero, so the closure does not depend on this object outliving the call.
  return WithPalette([self = *this](const Palette& p) {
    const WorkItem& shown = self.item;
    ui::View where;
    // The heading row appears only when showWhere is set and the item knows a last heading;
    // otherwise `where` stays a default view.
    if (self.showWhere && shown.lastHeading) {
      where = ui::Label(ui::Text(*shown.lastHeading), "text.alignleft")
                  .font(Font::system(11))
                  .foregroundStyle(p.muted)
                  .lineLimit(1);
    }
    // Compact cards tighten the vertical spacing from 7 to 5 points.
    return ui::VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = self.compact ? 5.0 : 7.0},
        {
            ui::HStack({.alignment = VerticalAlignment::center, .spacing = 5},
                       {
                           ui::Image("arrow.uturn.forward.circle.fill")
                               .font(Font::system(11, Font::Weight::semibold))
                               .foregroundStyle(p.accent)
                               .widgetAccentable(),
                           ui::Text("Weiterarbeiten")
                               .font(Font::system(11, Font::Weight::semibold))
                               .foregroundStyle(p.accent)
                               .widgetAccentable(),
                       }),
            ui::Spacer(0),
            ui::Text(shown.title)
                .font(Font::system(self.compact ? 15 : 17, Font::Weight::semibold,
                                   Font::Design::serif))
                .lineLimit(self.compact ? 3 : 2)
                .minimumScaleFactor(0.85),
            metaLine(shown, p),
            where,
            progress(shown, self.compact, p),
            self.compact ? ui::EmptyView() : continueButton(shown, p),
        });
  });
}

}  // namespace velloquin::continue_
