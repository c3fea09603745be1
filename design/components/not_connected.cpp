/*
 * Builds the not-connected view: an EmptyState with a fixed symbol and title, stacked 4 points
 * above a small, faint diagnosis text. The compact flag removes the EmptyState's message and gives
 * the diagnosis four lines instead of three.
 */
#include "design/components/not_connected.hpp"

#include "design/components/empty_state.hpp"
#include "design/palette_environment.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/text.hpp"

namespace velloquin {

using ui::Font;

ui::View NotConnected::body() const {
  return WithPalette([diagnosis = diagnosis, compact = compact](const Palette& p) {
    std::optional<std::string> message;
    // Left empty in compact mode, so EmptyState draws no message line.
    if (!compact) message = "Sobald Velloquin einmal läuft, erscheinen hier deine Daten.";
    // The diagnosis may shrink to 80% of 8.5 points before it is cut with an ellipsis.
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::center, .spacing = 4},
        {
            EmptyState{.symbol = "books.vertical",
                       .title = "Velloquin öffnen",
                       .message = message,
                       .compact = compact},
            ui::Text(diagnosis)
                .font(Font::system(8.5))
                .foregroundStyle(p.faint)
                .multilineTextAlignment(ui::TextAlignment::center)
                .lineLimit(compact ? 4 : 3)
                .minimumScaleFactor(0.8),
        });
  });
}

}  // namespace velloquin
