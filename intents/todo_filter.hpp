// What the ToDos widget lists: a choice of its configuration.
//
//   appintents::AppEnum<velloquin::TodoFilter>::fromRawValue("woche");  // TodoFilter::woche
//   appintents::AppEnum<velloquin::TodoFilter>::caseDisplayRepresentation(TodoFilter::alle)->title.key;
//   // "Alle offenen"
#pragma once

#include <string_view>
#include <vector>

#include "platform/appintents/app_enum.hpp"

namespace velloquin {

enum class TodoFilter {
  heute,
  woche,
  alle,
  wichtig,
};

}  // namespace velloquin

template <>
struct appintents::AppEnumDefinition<velloquin::TodoFilter> {
  static constexpr std::string_view typeName = "TodoFilter";
  static TypeDisplayRepresentation typeDisplayRepresentation();
  static std::vector<AppEnumCase<velloquin::TodoFilter>> cases();
};
