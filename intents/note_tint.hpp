// The paper colour of a note widget, chosen in its configuration. Only the choice lives
// here; no colour values belong to it in this extension.
//
//   appintents::AppEnum<velloquin::NoteTint>::rawValue(NoteTint::salbei);  // "salbei"
#pragma once

#include <string_view>
#include <vector>

#include "platform/appintents/app_enum.hpp"

namespace velloquin {

enum class NoteTint {
  papier,
  gelb,
  rosa,
  salbei,
  himmel,
  lavendel,
};

}  // namespace velloquin

template <>
struct appintents::AppEnumDefinition<velloquin::NoteTint> {
  static constexpr std::string_view typeName = "NoteTint";
  static TypeDisplayRepresentation typeDisplayRepresentation();
  static std::vector<AppEnumCase<velloquin::NoteTint>> cases();
};
