// How each kind of parameter value is written as text and read back from text, so that
// a tap, a command line or a saved configuration can carry any intent as plain texts.
//
//   ParameterValue<bool>::format(true);              // "true"
//   ParameterValue<std::int64_t>::parse("-3");      // -3
//   ParameterValue<std::int64_t>::parse("3 Karten"); // std::nullopt
//
// Texts: as they are. Booleans: "true" / "false". Integers: 64-bit decimal with an optional
// sign. Enums: the case's raw value. Entities: the id, resolved through the entity's query.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/app_entity.hpp"
#include "platform/appintents/app_enum.hpp"

namespace appintents {

enum class ParameterKind {
  text,
  boolean,
  integer,
  /// One case of an app enum, written as its raw value.
  enumeration,
  /// An app entity, written as its id.
  entity,
};

/// A choice a picker offers for an enum parameter.
struct ParameterChoice {
  std::string rawValue;
  LocalizedStringResource title;

  friend bool operator==(const ParameterChoice&, const ParameterChoice&) = default;
};

template <typename T>
struct ParameterValue;

template <>
struct ParameterValue<std::string> {
  static constexpr ParameterKind kind = ParameterKind::text;
  static std::string typeName() { return "Text"; }
  static std::string expectation() { return "ein Text"; }
  static std::vector<ParameterChoice> choices() { return {}; }
  static std::string format(const std::string& value) { return value; }
  static std::optional<std::string> parse(std::string_view text) { return std::string(text); }
};

template <>
struct ParameterValue<bool> {
  static constexpr ParameterKind kind = ParameterKind::boolean;
  static std::string typeName() { return "Wahrheitswert"; }
  static std::string expectation() { return "true oder false"; }
  static std::vector<ParameterChoice> choices() { return {}; }
  static std::string format(bool value) { return value ? "true" : "false"; }
  static std::optional<bool> parse(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
  }
};

template <>
struct ParameterValue<std::int64_t> {
  static constexpr ParameterKind kind = ParameterKind::integer;
  static std::string typeName() { return "Ganzzahl"; }
  static std::string expectation() { return "eine ganze Zahl"; }
  static std::vector<ParameterChoice> choices() { return {}; }
  static std::string format(std::int64_t value) { return std::to_string(value); }
  static std::optional<std::int64_t> parse(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
      text.remove_prefix(1);
      if (!text.empty() && text.front() == '-') return std::nullopt;  // "+-1" is no number
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
};

template <AppEnumType E>
struct ParameterValue<E> {
  static constexpr ParameterKind kind = ParameterKind::enumeration;
  static std::string typeName() { return std::string(AppEnum<E>::typeName); }
  static std::string expectation() {
    std::string list;
    const auto& cases = AppEnum<E>::cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (i > 0) list += (i + 1 == cases.size()) ? " oder " : ", ";
      list += cases[i].rawValue;
    }
    return list;
  }
  static std::vector<ParameterChoice> choices() {
    std::vector<ParameterChoice> all;
    for (const auto& c : AppEnum<E>::cases()) all.push_back({c.rawValue, c.display.title});
    return all;
  }
  static std::string format(E value) { return AppEnum<E>::rawValue(value); }
  static std::optional<E> parse(std::string_view text) { return AppEnum<E>::fromRawValue(text); }
};

template <AppEntityType E>
struct ParameterValue<E> {
  static constexpr ParameterKind kind = ParameterKind::entity;
  static std::string typeName() { return std::string(E::typeName); }
  static std::string expectation() { return "die Kennung eines Eintrags"; }
  static std::vector<ParameterChoice> choices() { return {}; }
  static std::string format(const E& value) { return std::string(value.id); }
  /// The first entity the type's query gives for the id; none when it resolves nothing.
  static std::optional<E> parse(std::string_view text) {
    const std::vector<E> found = typename E::DefaultQuery{}.entities(std::vector<std::string>{std::string(text)});
    if (found.empty()) return std::nullopt;
    return found.front();
  }
};

template <typename T>
concept ParameterValueType = requires(const T& value, std::string_view text) {
  { ParameterValue<T>::kind } -> std::convertible_to<ParameterKind>;
  { ParameterValue<T>::format(value) } -> std::convertible_to<std::string>;
  { ParameterValue<T>::parse(text) } -> std::convertible_to<std::optional<T>>;
};

}  // namespace appintents
