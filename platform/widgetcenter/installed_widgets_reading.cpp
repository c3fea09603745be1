#include "platform/widgetcenter/installed_widgets_reading.hpp"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "platform/foundation/json_on_demand.hpp"
#include "platform/foundation/json_records.hpp"

namespace widgetkit {
namespace {

namespace json = foundation::json;
using json::Value;
using simdjson::ondemand::json_type;

// The whole text is checked first, so a fault anywhere in it (not JSON, nested too deep)
// outranks a complaint about an entry; of the entries the first bad one is named.

/// Thrown from inside the walk when values nest deeper than a registry may.
struct NestedTooDeep {};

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
  const json_type type = json::typeOf(value);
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

/// The configuration's values as texts: strings as they are, other values as compact
/// JSON ("true", "3"); null members are left out.
struct ConfigurationValue {
  ConfigurationTexts texts;
};

/// False, having checked it, when it is no object.
bool readValue(Value& value, ConfigurationValue& configuration) {
  configuration.texts.clear();
  if (json::typeOf(value) != json_type::object) {
    json::skip(value);
    return false;
  }
  json::forEachField(value, [&](std::string_view key, Value& member) {
    std::string name(key);
    configuration.texts.erase(name);  // the last occurrence of a name counts
    if (json::typeOf(member) == json_type::string) {
      json::read(member, configuration.texts[name]);
    } else if (!json::takeNull(member)) {
      walk(member, 0, &configuration.texts[name]);
    }
  });
  return true;
}

/// An entry as the file has it; its members are judged in this order.
struct Entry {
  std::string id;
  std::string kind;
  std::string family;
  std::optional<ConfigurationValue> configuration;
};

constexpr std::string_view kEntryFaults[] = {"hat keine gültige Kennung (\"id\")", "hat keine gültige Art (\"kind\")",
                                             "hat keine gültige Größe (\"family\")",
                                             "hat keine gültige Konfiguration (\"configuration\")"};

}  // namespace
}  // namespace widgetkit

template <>
struct foundation::json::Members<widgetkit::Entry> {
  static constexpr auto list =
      std::tuple{member("id", &widgetkit::Entry::id), member("kind", &widgetkit::Entry::kind),
                 member("family", &widgetkit::Entry::family), member("configuration", &widgetkit::Entry::configuration)};
};

namespace widgetkit {
namespace {

/// The entry, or what is wrong with it.
std::variant<InstalledWidget, std::string_view> readEntry(Value& item) {
  Entry entry;
  const json::RecordFit fit = json::readRecordFit(item, entry);
  if (!fit.isObject) return std::string_view("ist kein Objekt");
  std::uint32_t faulty = fit.faulty;
  if (entry.id.empty()) faulty |= 1u << 0;
  if (entry.kind.empty()) faulty |= 1u << 1;
  const std::optional<WidgetFamily> family = parseWidgetFamily(entry.family);
  if (!family || entry.family.empty()) faulty |= 1u << 2;
  if (faulty != 0) return kEntryFaults[std::countr_zero(faulty)];
  InstalledWidget widget;
  widget.id = std::move(entry.id);
  widget.kind = std::move(entry.kind);
  widget.family = *family;
  if (entry.configuration) widget.configuration = std::move(entry.configuration->texts);
  return widget;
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
    // The whole text first: a fault anywhere in it outranks a complaint about an entry.
    read = json::readArrayDocument(text, [&](Value& list) { walk(list, 1, nullptr); });
    if (!read.failed()) {
      read = json::readArrayDocument(text, [&](Value& list) {
        std::size_t position = 0;
        json::forEachElement(list, [&](Value& item) {
          ++position;
          if (problem) return json::skip(item);
          auto entry = readEntry(item);
          if (auto* widget = std::get_if<InstalledWidget>(&entry)) {
            widgets.push_back(std::move(*widget));
          } else {
            problem = fmt::format("Eintrag {} {}", position, std::get<std::string_view>(entry));
          }
        });
      });
    }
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
