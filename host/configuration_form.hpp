// What the "Widget bearbeiten …" dialog shows for a configuration intent: one row per
// parameter in declaration order, each with its title, the control that edits it, the
// choices it offers and the value it starts from. Built without any window, so the
// dialog stays a thin drawing of this.
//
//   auto form = host::configurationForm(registry, "TodoConfigIntent", {{"filter", "woche"}});
//   form.value().rows[0].control;            // FormControl::menu
//   form.value().rows[0].selected->title;    // "Nächste 7 Tage"
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/intent_registry.hpp"
#include "host/options.hpp"

namespace host {

enum class FormControl {
  /// A text field.
  text,
  /// An on/off switch.
  toggle,
  /// Minus and plus buttons.
  stepper,
  /// A field for a whole number.
  number,
  /// A drop-down of an enum's display names.
  menu,
  /// A list of the entities the query suggests.
  entityList,
};

struct FormChoice {
  /// The parameter text that selects it: an enum's raw value, an entity's id.
  std::string value;
  std::string title;
  std::optional<std::string> subtitle;

  friend bool operator==(const FormChoice&, const FormChoice&) = default;
};

struct FormRow {
  std::string name;
  std::string title;
  FormControl control = FormControl::text;
  /// The enum or entity type's name; entity lists search through it.
  std::string type;
  bool optional = false;
  /// Menus: every case in declaration order. Entity lists: the suggested results, and in
  /// front of them a stored choice they lack.
  std::vector<FormChoice> choices;
  /// Entity lists whose query also searches by text get a search field.
  bool searchable = false;
  /// The value the row starts from as parameter text (stored, else the default).
  std::optional<std::string> value;
  /// Menus and entity lists: the choice shown as picked. A stored entity the query no
  /// longer finds shows as the query's placeholder for it; none when it gives none.
  std::optional<FormChoice> selected;
  /// Steppers: the smallest and largest value offered.
  std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
  std::int64_t maximum = std::numeric_limits<std::int64_t>::max();

  friend bool operator==(const FormRow&, const FormRow&) = default;
};

struct ConfigurationForm {
  std::string title;
  std::vector<FormRow> rows;
};

/// `stored` are the widget's settings as the registry keeps them.
HostResult<ConfigurationForm> configurationForm(const appintents::IntentRegistry& registry,
                                                std::string_view intentType,
                                                const appintents::ParameterAssignments& stored);

}  // namespace host
