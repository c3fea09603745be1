/*
 * Builds a widget's interim view: its display name as a localised key, a fixed note and the
 * entry's time, stacked top-left over a plain background picked by the colour scheme.
 */
#include "design/pending_view.hpp"

#include "data/date_kit.hpp"
#include "platform/ui/ui.hpp"

namespace velloquin {

ui::View PendingWidgetView(const std::string& displayName, foundation::Date entryDate) {
  // The time is formatted once here and captured by value, so the closure keeps its own copy for
  // every later layout.
  const std::string time = DateKit::time(entryDate);
  return ui::WithEnvironment([displayName, time](const ui::EnvironmentValues& env) {
           // Only the background follows the scheme; the texts use the platform's adaptive
           // secondary colour, and the name is accentable so tinted modes can single it out.
           const bool dark = env.colorScheme == ui::ColorScheme::dark;
           return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                             {ui::Text(ui::LocalizedStringKey(displayName))
                                  .font(ui::Font::system(15, ui::Font::Weight::semibold))
                                  .lineLimit(1)
                                  .widgetAccentable(),
                              ui::Text("Ansicht folgt").font(ui::Font::system(12)).foregroundStyle(ui::Color::secondary()),
                              ui::Spacer(),
                              ui::Text(ui::LocalizedStringKey("Stand %@", {time}))
                                  .font(ui::Font::system(11).monospacedDigit())
                                  .foregroundStyle(ui::Color::secondary())})
               .padding(16)
               .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading})
               .containerBackground(ui::Color::rgb(dark ? 0x1E1E20 : 0xF6F4EF));
         });
}

}  // namespace velloquin
