// A declared intent parameter: its name, title, value type, default and (for integers)
// the control that edits it, holding the current value.
//
// `T` is the value type; `std::optional<U>` declares an optional parameter of type `U`.
// Until a value is set a parameter holds its default (or nothing).
//
//   IntentParameter<std::string> taskId{{.name = "taskId", .title = "ToDo"}};
//   IntentParameter<std::int64_t> grade{{.name = "grade", .title = "Bewertung",
//                                        .controlStyle = IntControlStyle::stepper}};
//   IntentParameter<bool> showDone{{.name = "showDone", .title = "Erledigte zeigen",
//                                   .defaultValue = true}};
//   taskId = "t1";
//   taskId.value();  // "t1"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/appintents/localized_string_resource.hpp"
#include "platform/appintents/parameter_value.hpp"

namespace appintents {

/// How an integer parameter is edited in the configuration interface.
enum class IntControlStyle {
  /// A text field for the number.
  field,
  /// Minus and plus buttons.
  stepper,
};

/// What a host needs to list a parameter and ask for its value.
struct ParameterDeclaration {
  std::string name;
  LocalizedStringResource title;
  ParameterKind kind = ParameterKind::text;
  /// "Text", "Wahrheitswert", "Ganzzahl", or the enum or entity type's name.
  std::string valueTypeName;
  bool isOptional = false;
  /// The default as its parameter text.
  std::optional<std::string> defaultValue;
  IntControlStyle controlStyle = IntControlStyle::field;
  /// The cases of an enum parameter, in declaration order.
  std::vector<ParameterChoice> choices;
  /// The smallest and largest value an integer's control offers, when limited.
  std::optional<std::pair<std::int64_t, std::int64_t>> inclusiveRange;

  friend bool operator==(const ParameterDeclaration&, const ParameterDeclaration&) = default;
};

namespace detail {
template <typename T>
struct ParameterShape {
  using Value = T;
  static constexpr bool isOptional = false;
};
template <typename T>
struct ParameterShape<std::optional<T>> {
  using Value = T;
  static constexpr bool isOptional = true;
};
}  // namespace detail

template <typename T>
class IntentParameter {
 public:
  using Value = typename detail::ParameterShape<T>::Value;
  static constexpr bool isOptional = detail::ParameterShape<T>::isOptional;
  static_assert(ParameterValueType<Value>, "no text form for this parameter type");

  struct Options {
    std::string name = {};
    LocalizedStringResource title = {};
    std::optional<Value> defaultValue = std::nullopt;
    IntControlStyle controlStyle = IntControlStyle::field;
    std::optional<std::pair<std::int64_t, std::int64_t>> inclusiveRange = std::nullopt;
  };

  explicit IntentParameter(Options options)
      : options_(std::move(options)), value_(options_.defaultValue) {}

  const std::string& name() const { return options_.name; }
  const LocalizedStringResource& title() const { return options_.title; }

  /// The value as set, absent when nothing is set and there is no default.
  const std::optional<Value>& wrappedValue() const { return value_; }

  /// A required parameter reads its value (a value-initialised one while none is set);
  /// an optional one reads the optional.
  T value() const {
    if constexpr (isOptional) {
      return value_;
    } else {
      return value_ ? *value_ : Value{};
    }
  }

  IntentParameter& operator=(std::optional<Value> value) {
    value_ = std::move(value);
    return *this;
  }

  /// The current value as parameter text; absent when nothing is set.
  std::optional<std::string> text() const {
    if (!value_) return std::nullopt;
    return ParameterValue<Value>::format(*value_);
  }

  /// Reads a parameter text into the value; false (value unchanged) when the text is not
  /// one of the type's. An empty text clears an optional non-text parameter.
  bool assign(std::string_view text) {
    if constexpr (isOptional && ParameterValue<Value>::kind != ParameterKind::text) {
      if (text.empty()) {
        value_.reset();
        return true;
      }
    }
    std::optional<Value> parsed = ParameterValue<Value>::parse(text);
    if (!parsed) return false;
    value_ = std::move(parsed);
    return true;
  }

  ParameterDeclaration declaration() const {
    ParameterDeclaration d;
    d.name = options_.name;
    d.title = options_.title;
    d.kind = ParameterValue<Value>::kind;
    d.valueTypeName = ParameterValue<Value>::typeName();
    d.isOptional = isOptional;
    if (options_.defaultValue) d.defaultValue = ParameterValue<Value>::format(*options_.defaultValue);
    d.controlStyle = options_.controlStyle;
    d.choices = ParameterValue<Value>::choices();
    d.inclusiveRange = options_.inclusiveRange;
    return d;
  }

  /// What the parse of a bad text was looking for, for the error message.
  static std::string expectation() { return ParameterValue<Value>::expectation(); }

 private:
  Options options_;
  std::optional<Value> value_;
};

}  // namespace appintents
