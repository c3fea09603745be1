// App enums: a fixed list of choices with text raw values and display texts.
//
// An enum becomes an app enum by specialising `AppEnumDefinition`; `AppEnum<E>` then
// offers the operations pickers and the registry use. Type and case display texts are
// built once, on first use.
//
//   enum class Size { small, large };
//   template <> struct appintents::AppEnumDefinition<Size> {
//     static constexpr std::string_view typeName = "Size";
//     static TypeDisplayRepresentation typeDisplayRepresentation() { return {"Größe"}; }
//     static std::vector<AppEnumCase<Size>> cases() {
//       return {{Size::small, "small", {"Klein"}}, {Size::large, "large", {"Groß"}}};
//     }
//   };
//   appintents::AppEnum<Size>::fromRawValue("large");  // Size::large
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace appintents {

template <typename E>
struct AppEnumCase {
  E value;
  std::string rawValue;
  DisplayRepresentation display;
};

/// Specialise for each app enum: `typeName`, `typeDisplayRepresentation()` and `cases()`
/// in declaration order.
template <typename E>
struct AppEnumDefinition;

template <typename E>
concept AppEnumType = std::is_enum_v<E> && requires {
  { AppEnumDefinition<E>::typeName } -> std::convertible_to<std::string_view>;
  { AppEnumDefinition<E>::typeDisplayRepresentation() } -> std::convertible_to<TypeDisplayRepresentation>;
  { AppEnumDefinition<E>::cases() } -> std::convertible_to<std::vector<AppEnumCase<E>>>;
};

template <AppEnumType E>
struct AppEnum {
  static constexpr std::string_view typeName = AppEnumDefinition<E>::typeName;

  static const TypeDisplayRepresentation& typeDisplayRepresentation() {
    static const TypeDisplayRepresentation type = AppEnumDefinition<E>::typeDisplayRepresentation();
    return type;
  }

  /// Every case with its raw value and display, in declaration order.
  static const std::vector<AppEnumCase<E>>& cases() {
    static const std::vector<AppEnumCase<E>> all = AppEnumDefinition<E>::cases();
    return all;
  }

  static std::vector<E> allCases() {
    std::vector<E> values;
    for (const auto& c : cases()) values.push_back(c.value);
    return values;
  }

  /// Exact, case-sensitive match of a raw value; anything else is no value.
  static std::optional<E> fromRawValue(std::string_view raw) {
    for (const auto& c : cases()) {
      if (c.rawValue == raw) return c.value;
    }
    return std::nullopt;
  }

  /// Empty for a value that is not one of the cases (a cast integer).
  static std::string rawValue(E value) {
    const auto* found = find(value);
    return found ? found->rawValue : std::string();
  }

  static std::optional<DisplayRepresentation> caseDisplayRepresentation(E value) {
    const auto* found = find(value);
    if (!found) return std::nullopt;
    return found->display;
  }

 private:
  static const AppEnumCase<E>* find(E value) {
    for (const auto& c : cases()) {
      if (c.value == value) return &c;
    }
    return nullptr;
  }
};

}  // namespace appintents
