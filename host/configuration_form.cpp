/*
 * Builds the edit dialog's form for a configuration intent from the registry's declaration, one
 * row per parameter in declaration order. Each row's control is chosen by the parameter's kind.
 * Its starting value is the stored setting of that name, else the declared default, and an
 * inclusive range becomes its bounds. Menu rows list the enum cases and select the one whose raw
 * value matches. Entity rows go through entityRow, which asks the registry for suggestions,
 * searchability, the stored id's entity or the query's default. Any registry error ends the whole
 * form with that message.
 */
#include "host/configuration_form.hpp"

#include <algorithm>

namespace host {
namespace {

using appintents::ParameterDeclaration;
using appintents::ParameterKind;

FormChoice choiceOf(const appintents::EntitySummary& entity) {
  // Titles and subtitles keep the localization key of the entity's display, not a translated text.
  FormChoice choice{entity.id, entity.display.title.key, std::nullopt};
  if (entity.display.subtitle) choice.subtitle = entity.display.subtitle->key;
  return choice;
}

FormControl controlFor(const ParameterDeclaration& p) {
  switch (p.kind) {
    case ParameterKind::text: return FormControl::text;
    case ParameterKind::boolean: return FormControl::toggle;
    case ParameterKind::integer:
      return p.controlStyle == appintents::IntControlStyle::stepper ? FormControl::stepper : FormControl::number;
    case ParameterKind::enumeration: return FormControl::menu;
    case ParameterKind::entity: return FormControl::entityList;
  }
  // Reached only for a kind value outside the listed cases; such a row gets a plain text field.
  return FormControl::text;
}

HostResult<FormRow> entityRow(const appintents::IntentRegistry& registry, const ParameterDeclaration& p,
                              FormRow row) {
  // Suggestions come first, in the query's order; a stored choice the query lacks is put in front
  // of them further down.
  auto suggested = registry.suggestedEntities(p.valueTypeName);
  if (!suggested) return HostError{suggested.error().message};
  for (const auto& entity : suggested.value()) row.choices.push_back(choiceOf(entity));
  for (const auto& type : registry.entityTypes()) {
    // Searchability comes from the entity type of this name; with no such type the row stays
    // unsearchable.
    if (type.typeName == p.valueTypeName) row.searchable = type.searchable;
  }
  // A stored non-empty id is resolved through the query. If the query finds nothing, no choice is
  // selected and the id stays as the value. A present but empty value selects nothing and asks for
  // no default.
  if (row.value && !row.value->empty()) {
    // The id goes through the query as the widget's own configuration would.
    auto resolved = registry.entities(p.valueTypeName, {*row.value});
    if (!resolved) return HostError{resolved.error().message};
    if (!resolved.value().empty()) row.selected = choiceOf(resolved.value().front());
  } else if (!row.value) {
    // Only when the row has no value at all (nothing stored, no declared default) does the query's
    // default fill in both the selection and the value.
    auto fallback = registry.defaultResult(p.valueTypeName);
    if (!fallback) return HostError{fallback.error().message};
    if (fallback.value()) {
      row.selected = choiceOf(*fallback.value());
      row.value = row.selected->value;
    }
  }
  // Keeps the list containing what is shown as picked: a selected entity missing from the
  // suggestions is inserted at index 0.
  if (row.selected && std::none_of(row.choices.begin(), row.choices.end(),
                                   [&](const FormChoice& c) { return c.value == row.selected->value; })) {
    row.choices.insert(row.choices.begin(), *row.selected);
  }
  return row;
}

}  // namespace

HostResult<ConfigurationForm> configurationForm(const appintents::IntentRegistry& registry,
                                                std::string_view intentType,
                                                const appintents::ParameterAssignments& stored) {
  auto declaration = registry.declaration(intentType);
  if (!declaration) return HostError{declaration.error().message};
  ConfigurationForm form{declaration.value().title.key, {}};
  for (const auto& p : declaration.value().parameters) {
    FormRow row;
    row.name = p.name;
    row.title = p.title.key;
    row.control = controlFor(p);
    row.type = p.valueTypeName;
    row.optional = p.isOptional;
    const auto kept = std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.first == p.name; });
    // A stored entry wins even when its text is empty; with duplicate names, the first stored one
    // counts.
    row.value = kept != stored.end() ? std::optional(kept->second) : p.defaultValue;
    if (p.inclusiveRange) {
      row.minimum = p.inclusiveRange->first;
      row.maximum = p.inclusiveRange->second;
    }
    if (row.control == FormControl::menu) {
      for (const auto& c : p.choices) {
        row.choices.push_back({c.rawValue, c.title.key, std::nullopt});
        // The comparison is between texts, so a stored value matching no raw value leaves the menu
        // without a selection.
        if (row.value == c.rawValue) row.selected = row.choices.back();
      }
    } else if (row.control == FormControl::entityList) {
      // The row is moved into entityRow and its filled-in copy moved back, so nothing already set
      // on it is lost.
      auto built = entityRow(registry, p, std::move(row));
      if (!built) return built.error();
      row = std::move(built).value();
    }
    form.rows.push_back(std::move(row));
  }
  return form;
}

}  // namespace host
