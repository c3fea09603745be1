#include "platform/widgetkit/installed_widgets_reading.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/foundation/json_on_demand.hpp"

namespace widgetkit {
namespace {

namespace json = foundation::json;
using json::Value;
using simdjson::ondemand::json_type;

// The whole text is walked, so a fault anywhere in it (not JSON, nested too deep) outranks
// a complaint about an entry, as when the file was parsed whole first; of the entries the
// first bad one is named.

/// Thrown from inside the walk when values nest deeper than a registry may.
struct NestedTooDeep {};

json_type typeOf(Value& value) {
  json_type type;
  json::detail::check(value.type().get(type));
  return type;
}

/// `text` as a JSON string, as the writer escapes it.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

/// A number as the writer prints it: whole numbers as they are, others shortest, with
/// ".0" when they would look whole.
std::string numberText(Value& value) {
  simdjson::ondemand::number number;
  if (value.get_number().get(number) != simdjson::SUCCESS) {
    double d = 0;
    json::read(value, d);  // beyond 64 bits: read as a double, as the writer holds it
    std::string text = fmt::format("{}", d);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
  }
  switch (number.get_number_type()) {
    case simdjson::ondemand::number_type::signed_integer: return fmt::format("{}", number.get_int64());
    case simdjson::ondemand::number_type::unsigned_integer: return fmt::format("{}", number.get_uint64());
    default: {
      std::string text = fmt::format("{}", number.get_double());
      if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
      return text;
    }
  }
}

/// Appends `value` (at nesting level `level`, the list being level 1) as compact JSON,
/// reading every part of it; `out` null: only checks it.
void walk(Value& value, int level, std::string* out) {
  const json_type type = typeOf(value);
  if ((type == json_type::object || type == json_type::array) && level > kInstalledWidgetsMaxDepth) {
    throw NestedTooDeep{};
  }
  switch (type) {
    case json_type::object: {
      if (out) *out += '{';
      bool first = true;
      json::forEachField(value, [&](std::string_view key, Value& member) {
        if (out) {
          if (!first) *out += ',';
          appendQuoted(*out, key);
          *out += ':';
        }
        first = false;
        walk(member, level + 1, out);
      });
      if (out) *out += '}';
      break;
    }
    case json_type::array: {
      if (out) *out += '[';
      bool first = true;
      json::forEachElement(value, [&](Value& element) {
        if (out && !first) *out += ',';
        first = false;
        walk(element, level + 1, out);
      });
      if (out) *out += ']';
      break;
    }
    case json_type::string: {
      std::string text;
      json::read(value, text);
      if (out) appendQuoted(*out, text);
      break;
    }
    case json_type::number: {
      const std::string text = numberText(value);
      if (out) *out += text;
      break;
    }
    case json_type::boolean: {
      bool flag = false;
      json::read(value, flag);
      if (out) *out += flag ? "true" : "false";
      break;
    }
    case json_type::null:
      json::skip(value);
      if (out) *out += "null";
      break;
  }
}

/// A non-empty text, or false having checked the value.
bool readName(Value& value, int level, std::string& text) {
  if (typeOf(value) == json_type::string) return json::read(value, text) && !text.empty();
  walk(value, level, nullptr);
  return false;
}

/// The configuration's values as texts: strings as they are, other values as compact
/// JSON ("true", "3"); null members are left out. False, having checked it, when it is
/// neither an object nor null.
bool readConfiguration(Value& value, int level, ConfigurationTexts& configuration) {
  configuration.clear();
  if (json::takeNull(value)) return true;
  if (typeOf(value) != json_type::object) {
    walk(value, level, nullptr);
    return false;
  }
  json::forEachField(value, [&](std::string_view key, Value& member) {
    std::string name(key);
    configuration.erase(name);  // the last occurrence of a name counts
    if (typeOf(member) == json_type::string) {
      json::read(member, configuration[name]);
    } else if (!json::takeNull(member)) {
      walk(member, level + 1, &configuration[name]);
    }
  });
  return true;
}

}  // namespace

LoadedInstalledWidgets parseInstalledWidgets(std::string_view text, const std::string& source) {
  const auto damaged = [&](const std::string& why) -> LoadedInstalledWidgets {
    return WidgetCenterError{fmt::format("Die Liste der installierten Widgets ({}) ist beschädigt: {}", source, why),
                             WidgetCenterError::Kind::damaged};
  };
  std::vector<InstalledWidget> widgets;
  std::optional<std::string> problem;
  json::DocumentRead read;
  try {
    read = json::readArrayDocument(text, [&](Value& list) {
      std::size_t position = 0;
      json::forEachElement(list, [&](Value& item) {
        ++position;
        if (problem) return walk(item, 2, nullptr);
        const auto bad = [&](std::string_view what) { problem = fmt::format("Eintrag {} {}", position, what); };
        if (typeOf(item) != json_type::object) {
          walk(item, 2, nullptr);
          return bad("ist kein Objekt");
        }
        // Members are checked in this order whatever order the file has them in.
        std::optional<std::string> id, kind;
        std::optional<WidgetFamily> family;
        bool configurationFits = true;
        InstalledWidget widget;
        json::forEachField(item, [&](std::string_view key, Value& member) {
          std::string name;
          if (key == "id") {
            id = readName(member, 3, name) ? std::optional(name) : std::nullopt;
          } else if (key == "kind") {
            kind = readName(member, 3, name) ? std::optional(name) : std::nullopt;
          } else if (key == "family") {
            family = readName(member, 3, name) ? parseWidgetFamily(name) : std::nullopt;
          } else if (key == "configuration") {
            configurationFits = readConfiguration(member, 3, widget.configuration);
          } else {
            walk(member, 3, nullptr);
          }
        });
        if (!id) return bad("hat keine gültige Kennung (\"id\")");
        if (!kind) return bad("hat keine gültige Art (\"kind\")");
        if (!family) return bad("hat keine gültige Größe (\"family\")");
        if (!configurationFits) return bad("hat keine gültige Konfiguration (\"configuration\")");
        widget.id = std::move(*id);
        widget.kind = std::move(*kind);
        widget.family = *family;
        widgets.push_back(std::move(widget));
      });
    });
  } catch (const NestedTooDeep&) {
    return damaged(fmt::format("tiefer als {} Ebenen verschachtelt", kInstalledWidgetsMaxDepth));
  }
  if (read.failed()) {
    return damaged(read.error().kind == foundation::DecodingError::Kind::dataCorrupted ? "kein gültiges JSON"
                                                                                      : "erwartet wird eine Liste");
  }
  if (problem) return damaged(*problem);
  return widgets;
}

}  // namespace widgetkit
