// How a value and its type are shown in pickers and lists.
//
//   appintents::DisplayRepresentation shown{.title = "Heute und überfällig"};
//   appintents::TypeDisplayRepresentation type{.name = "Auswahl"};
#pragma once

#include <optional>

#include "platform/appintents/localized_string_resource.hpp"

namespace appintents {

/// One value as a picker row: a title and an optional second line.
struct DisplayRepresentation {
  LocalizedStringResource title;
  std::optional<LocalizedStringResource> subtitle;

  friend bool operator==(const DisplayRepresentation&, const DisplayRepresentation&) = default;
};

/// The name of a whole type of values ("Projekt", "Sammlung").
struct TypeDisplayRepresentation {
  LocalizedStringResource name;

  friend bool operator==(const TypeDisplayRepresentation&, const TypeDisplayRepresentation&) = default;
};

}  // namespace appintents
