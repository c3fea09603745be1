#include "intents/todo_filter.hpp"

using velloquin::TodoFilter;

namespace appintents {

TypeDisplayRepresentation AppEnumDefinition<TodoFilter>::typeDisplayRepresentation() { return {"Auswahl"}; }

std::vector<AppEnumCase<TodoFilter>> AppEnumDefinition<TodoFilter>::cases() {
  return {
      {TodoFilter::heute, "heute", {"Heute und überfällig", std::nullopt}},
      {TodoFilter::woche, "woche", {"Nächste 7 Tage", std::nullopt}},
      {TodoFilter::alle, "alle", {"Alle offenen", std::nullopt}},
      {TodoFilter::wichtig, "wichtig", {"Hohe Priorität", std::nullopt}},
  };
}

}  // namespace appintents
