/*
 * Builds a widget's configuration from name=value texts, and converts between those texts and the
 * name-to-text map the registry keeps. makeConfiguration refuses any setting for a widget without
 * a configuration intent. It returns the default configuration when no texts are given. Otherwise
 * it passes every value through foundation::validUTF8 and lets the intent registry build the
 * intent by its type name, so each parameter reads its own text.
 */
#include "host/configuration.hpp"

#include <fmt/format.h>

#include "platform/foundation/utf8_text.hpp"

namespace host {

HostResult<widgetkit::WidgetConfiguration> makeConfiguration(const widgetkit::Widget& widget,
                                                  const appintents::ParameterAssignments& settings,
                                                  const appintents::IntentRegistry& registry) {
  const auto& intentType = widget.declaration().configurationIntent;
  if (!intentType) {
    if (settings.empty()) return widgetkit::WidgetConfiguration{};
    return HostError{fmt::format("{} hat keine Einstellungen", widget.kind())};
  }
  // No texts give the default configuration without asking the registry, even for a configurable
  // widget, so a kind whose intent is not registered still draws with its defaults.
  if (settings.empty()) return widgetkit::WidgetConfiguration{};
  // Values come from a command line or a file; a text setting may be shown as it stands.
  appintents::ParameterAssignments valid;
  for (const auto& [name, value] : settings) valid.emplace_back(name, foundation::validUTF8(value));
  auto intent = registry.make(*intentType, valid);
  // The registry's message is passed on as it stands, e.g. an unknown parameter or a value its
  // parameter cannot read.
  if (!intent) return HostError{intent.error().message};
  return widgetkit::WidgetConfiguration(std::move(intent).value());
}

appintents::ParameterAssignments settingsFromRegistry(const std::map<std::string, std::string>& configuration) {
  // The map iterates by name, so the settings come out sorted by name and not in the order they
  // were stored.
  return {configuration.begin(), configuration.end()};
}

std::map<std::string, std::string> registrySettings(const appintents::ParameterAssignments& settings) {
  std::map<std::string, std::string> configuration;
  // A repeated name overwrites the earlier entry, so {a=1, a=2} keeps a=2.
  for (const auto& [name, value] : settings) configuration[name] = value;
  return configuration;
}

}  // namespace host
