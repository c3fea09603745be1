// App intents: value records of declared parameters with a `perform()`.
//
// An intent type has a `typeName`, a static `title()`, may set `isDiscoverable` (true when
// it does not), lists its parameters as member pointers in `parameters()` and performs
// with `perform()`, which returns the empty result, or, for an intent that may fail, a
// `Result<IntentResult>`. Configuration intents derive from `WidgetConfigurationIntent`,
// whose `perform()` does nothing.
//
//   struct ShelveIntent {
//     static constexpr std::string_view typeName = "ShelveIntent";
//     static constexpr bool isDiscoverable = false;
//     static const LocalizedStringResource& title();
//     IntentParameter<std::string> bookId{{.name = "bookId", .title = "Buch"}};
//     static auto parameters() { return std::tuple{&ShelveIntent::bookId}; }
//     IntentResult perform() const;
//   };
//   appintents::describe(intent);  // {"ShelveIntent", {{"bookId", "b1"}}}
//   appintents::build<ShelveIntent>({{"bookId", "b1"}});  // Result<ShelveIntent>
#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/appintents/intent_parameter.hpp"
#include "platform/appintents/localized_string_resource.hpp"
#include "platform/appintents/result.hpp"

namespace appintents {

/// What `perform()` gives back: nothing to show, nothing to open. An intent that may fail
/// returns `Result<IntentResult>`, whose error says why (German, for the user).
struct IntentResult {
  static IntentResult result() { return {}; }
  friend bool operator==(const IntentResult&, const IntentResult&) = default;
};

/// Base of the intents a widget is configured with; confirming a configuration runs no code.
struct WidgetConfigurationIntent {
  IntentResult perform() const { return IntentResult::result(); }
};

template <typename I>
concept AppIntentType = std::default_initializable<I> && std::copyable<I> && requires(const I& intent) {
  { I::typeName } -> std::convertible_to<std::string_view>;
  { I::title() } -> std::convertible_to<LocalizedStringResource>;
  I::parameters();
  { intent.perform() } -> std::convertible_to<Result<IntentResult>>;
};

template <AppIntentType I>
constexpr bool isDiscoverable() {
  if constexpr (requires { { I::isDiscoverable } -> std::convertible_to<bool>; }) {
    return I::isDiscoverable;
  } else {
    return true;
  }
}

template <AppIntentType I>
constexpr bool isConfigurationIntent() {
  return std::derived_from<I, WidgetConfigurationIntent>;
}

/// An intent as plain texts: its type name and the text of every parameter that has a
/// value. View buttons carry this; the host rebuilds the intent from it.
struct IntentDescription {
  std::string type;
  std::map<std::string, std::string> parameters;

  friend bool operator==(const IntentDescription&, const IntentDescription&) = default;
};

/// Parameter texts by name, in the order given (a command line keeps its order).
using ParameterAssignments = std::vector<std::pair<std::string, std::string>>;

/// Calls `visit` with every parameter of `intent`, in declaration order.
template <AppIntentType I, typename Self, typename Visit>
  requires std::same_as<std::remove_const_t<Self>, I>
void forEachParameter(Self& intent, Visit&& visit) {
  std::apply([&](auto... member) { (visit(intent.*member), ...); }, I::parameters());
}

template <AppIntentType I>
std::vector<ParameterDeclaration> parameterDeclarations() {
  const I fresh{};
  std::vector<ParameterDeclaration> all;
  forEachParameter<I>(fresh, [&](const auto& parameter) { all.push_back(parameter.declaration()); });
  return all;
}

template <AppIntentType I>
IntentDescription describe(const I& intent) {
  IntentDescription description{std::string(I::typeName), {}};
  forEachParameter<I>(intent, [&](const auto& parameter) {
    if (auto text = parameter.text()) description.parameters.emplace(parameter.name(), std::move(*text));
  });
  return description;
}

namespace detail {
inline std::string joinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}
}  // namespace detail

/// Builds the intent as its `init()` makes it and then sets the given parameter texts.
/// Refuses unknown or repeated names, texts that are not values of the parameter's type,
/// and required parameters left without a value.
template <AppIntentType I>
Result<I> build(const ParameterAssignments& assignments) {
  I intent{};
  std::vector<std::string> known;
  forEachParameter<I>(intent, [&](const auto& parameter) { known.push_back(parameter.name()); });

  std::set<std::string> seen;
  // Named references, not a structured binding: clang before 16 cannot capture those.
  for (const auto& assignment : assignments) {
    const std::string& name = assignment.first;
    const std::string& text = assignment.second;
    if (!seen.insert(name).second) return IntentError{"Parameter mehrfach angegeben: " + name};
    bool found = false;
    bool accepted = false;
    std::string expectation;
    forEachParameter<I>(intent, [&](auto& parameter) {
      if (found || parameter.name() != name) return;
      found = true;
      accepted = parameter.assign(text);
      if (!accepted) expectation = parameter.expectation();
    });
    if (!found) {
      return IntentError{"Unbekannter Parameter: " + name + " (" + std::string(I::typeName) + " kennt " +
                         (known.empty() ? std::string("keine") : detail::joinNames(known)) + ")"};
    }
    if (!accepted) {
      return IntentError{"Ungültiger Wert für " + name + ": „" + text + "“ (erwartet: " + expectation + ")"};
    }
  }

  std::string missing;
  forEachParameter<I>(intent, [&](const auto& parameter) {
    if (missing.empty() && !parameter.isOptional && !parameter.wrappedValue()) missing = parameter.name();
  });
  if (!missing.empty()) return IntentError{"Fehlender Wert für " + missing};
  return intent;
}

template <AppIntentType I>
Result<I> build(const IntentDescription& description) {
  if (description.type != I::typeName) return IntentError{"Unbekannte Aktion: " + description.type};
  return build<I>(ParameterAssignments(description.parameters.begin(), description.parameters.end()));
}

}  // namespace appintents
