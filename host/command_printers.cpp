/*
 * Renders the bundle's widgets and a widget's timeline either as JSON indented by two or as German
 * text lines, and entity pick lists as tab-separated lines. Widget descriptions take each
 * configuration intent's parameters from the shared intent registry. Timeline output marks the
 * entry that applies at the report's now and adds each entry's file name when files were written.
 * Dates are written as ISO 8601 in the current time zone.
 */
#include "host/command_printers.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/appintents/intent_registry.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/time_zone.hpp"
#include "platform/foundation/terminal_text.hpp"

namespace host {
namespace {

using nlohmann::json;

std::string formatDate(foundation::Date date) {
  return foundation::formatISO8601(date, foundation::TimeZone::current());
}

std::string_view parameterKindName(appintents::ParameterKind kind) {
  switch (kind) {
    case appintents::ParameterKind::text: return "text";
    case appintents::ParameterKind::boolean: return "boolean";
    case appintents::ParameterKind::integer: return "integer";
    case appintents::ParameterKind::enumeration: return "enumeration";
    case appintents::ParameterKind::entity: return "entity";
  }
  // Reached only for a value outside the listed enumerators; such a value prints as text.
  return "text";
}

json describeWidget(const widgetkit::Widget& widget) {
  const auto& d = widget.declaration();
  json families = json::array();
  for (auto f : d.supportedFamilies) families.push_back(widgetkit::familyName(f));
  json parameters = json::array();
  // A widget without a configuration intent, or whose intent the registry cannot find, gets an
  // empty parameter list here; the text output prints the lookup's error instead.
  if (d.configurationIntent) {
    if (auto declaration = appintents::IntentRegistry::shared().declaration(*d.configurationIntent)) {
      for (const auto& p : declaration.value().parameters) {
        json choices = json::array();
        for (const auto& c : p.choices) choices.push_back({{"value", c.rawValue}, {"title", c.title.key}});
        // A parameter without a default writes null rather than leaving the key out, so every
        // parameter object has the same keys.
        parameters.push_back({{"name", p.name},
                              {"title", p.title.key},
                              {"kind", parameterKindName(p.kind)},
                              {"type", p.valueTypeName},
                              {"optional", p.isOptional},
                              {"default", p.defaultValue ? json(*p.defaultValue) : json(nullptr)},
                              {"choices", choices}});
      }
    }
  }
  // configurationIntent is likewise null, never absent, when the widget has none.
  return {{"kind", d.kind},
          {"displayName", d.displayName},
          {"description", d.description},
          {"families", families},
          {"configurationIntent", d.configurationIntent ? json(*d.configurationIntent) : json(nullptr)},
          {"parameters", parameters},
          {"contentMarginsDisabled", d.contentMarginsDisabled}};
}

void printWidgetText(std::ostream& out, const widgetkit::Widget& widget) {
  const auto& d = widget.declaration();
  out << fmt::format("{} „{}“\n  {}\n  Größen: ", d.kind, d.displayName, d.description);
  for (std::size_t i = 0; i < d.supportedFamilies.size(); ++i) {
    // Writes ", " before every family but the first.
    out << (i ? ", " : "") << widgetkit::shortFamilyName(d.supportedFamilies[i]);
  }
  out << '\n';
  if (!d.configurationIntent) {
    out << "  Einstellungen: keine\n";
    return;
  }
  out << fmt::format("  Einstellungen ({}):\n", *d.configurationIntent);
  auto declaration = appintents::IntentRegistry::shared().declaration(*d.configurationIntent);
  if (!declaration) {
    out << fmt::format("    ({})\n", declaration.error().message);
    return;
  }
  for (const auto& p : declaration.value().parameters) {
    std::string values;
    if (!p.choices.empty()) {
      // Choices print as their raw values joined by commas, for example a, b, c; without choices
      // the value type name takes their place.
      for (const auto& c : p.choices) values += (values.empty() ? "" : ", ") + c.rawValue;
    } else {
      values = p.valueTypeName;
    }
    std::string extras;
    if (p.defaultValue) extras += fmt::format(", Standard {}", *p.defaultValue);
    if (p.isOptional) extras += ", kann leer bleiben";
    // A line reads as name – title: values, then ", Standard x" for a default and ", kann leer
    // bleiben" for an optional parameter.
    out << fmt::format("    {} – {}: {}{}\n", p.name, p.title.key, values, extras);
  }
}

std::string_view policyName(widgetkit::TimelineReloadPolicy::Kind kind) {
  switch (kind) {
    case widgetkit::TimelineReloadPolicy::Kind::atEnd: return "atEnd";
    case widgetkit::TimelineReloadPolicy::Kind::after: return "after";
    case widgetkit::TimelineReloadPolicy::Kind::never: return "never";
  }
  // Fallback for a value outside the three listed kinds.
  return "never";
}

}  // namespace

void printWidgets(std::ostream& out, const widgetkit::WidgetBundle& bundle, bool asJSON) {
  if (asJSON) {
    json list = json::array();
    for (const auto& widget : bundle.widgets()) list.push_back(describeWidget(widget));
    out << list.dump(2) << '\n';
    return;
  }
  for (const auto& widget : bundle.widgets()) printWidgetText(out, widget);
}

void printTimeline(std::ostream& out, const TimelineReport& report, bool asJSON) {
  const auto& t = *report.timeline;
  // The entry for now is found once and then recognised by address, so only that element is
  // flagged current, even when another entry has the same date.
  const auto* current = t.entry(report.now);
  const auto policy = t.policy();
  const auto reload = t.reloadDate();
  if (asJSON) {
    json entries = json::array();
    for (std::size_t i = 0; i < t.entries().size(); ++i) {
      json e = {{"index", i}, {"date", formatDate(t.entries()[i].date())}, {"current", &t.entries()[i] == current}};
      // report.files is either empty or indexed alongside entries, so it must hold at least one
      // name per entry.
      if (!report.files.empty()) e["file"] = report.files[i];
      entries.push_back(std::move(e));
    }
    json output = {{"kind", report.kind},
                   {"family", widgetkit::familyName(report.family)},
                   {"now", formatDate(report.now)},
                   {"entries", entries},
                   {"reloadPolicy", policyName(policy.kind())},
                   {"reloadDate", reload ? json(formatDate(*reload)) : json(nullptr)}};
    out << output.dump(2) << '\n';
    return;
  }
  out << fmt::format("Zeitleiste von {} ({}), jetzt {}\n", report.kind, widgetkit::shortFamilyName(report.family),
                     formatDate(report.now));
  for (std::size_t i = 0; i < t.entries().size(); ++i) {
    // The index is right-aligned three columns wide; file names go through terminalSafe before
    // they reach the terminal.
    out << fmt::format("{:>3}  {}{}{}\n", i, formatDate(t.entries()[i].date()),
                       &t.entries()[i] == current ? "  ← jetzt" : "",
                       report.files.empty() ? "" : "  " + foundation::terminalSafe(report.files[i]));
  }
  switch (policy.kind()) {
    case widgetkit::TimelineReloadPolicy::Kind::atEnd:
      // When no reload date is known, the line ends with (keine Einträge) instead of a date.
      out << "Neu laden: nach dem letzten Eintrag"
          << (reload ? fmt::format(" ({})", formatDate(*reload)) : std::string(" (keine Einträge)")) << '\n';
      break;
    // This case reads the reload date without a check, so the after policy must come with one.
    case widgetkit::TimelineReloadPolicy::Kind::after: out << fmt::format("Neu laden: {}\n", formatDate(*reload)); break;
    case widgetkit::TimelineReloadPolicy::Kind::never: out << "Neu laden: nur auf Anfrage\n"; break;
  }
}

void printEntities(std::ostream& out, const std::vector<appintents::EntitySummary>& entities) {
  for (const auto& e : entities) {
    // Ids and titles come from the organiser's file; the tabs between them are ours.
    out << foundation::terminalSafe(e.id) << '\t' << foundation::terminalSafe(e.display.title.key);
    // The subtitle column is written only when there is one, so lines have two or three fields.
    if (e.display.subtitle) out << '\t' << foundation::terminalSafe(e.display.subtitle->key);
    out << '\n';
  }
}

}  // namespace host
