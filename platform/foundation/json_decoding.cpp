#include "platform/foundation/json_decoding.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace foundation {
namespace {

std::string_view foundInstead(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "a dictionary";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

std::string_view kindName(DecodingError::Kind kind) {
  switch (kind) {
    case DecodingError::Kind::typeMismatch: return "typeMismatch";
    case DecodingError::Kind::valueNotFound: return "valueNotFound";
    case DecodingError::Kind::keyNotFound: return "keyNotFound";
    case DecodingError::Kind::dataCorrupted: return "dataCorrupted";
  }
  return "unknown";
}

}  // namespace

std::string dottedPath(const CodingPath& path) {
  std::string text;
  for (const CodingKey& key : path) {
    if (!text.empty()) text += '.';
    text += key.intValue ? std::to_string(*key.intValue) : key.stringValue;
  }
  return text;
}

std::string DecodingError::description() const {
  return fmt::format("{}(codingPath: \"{}\", debugDescription: \"{}\")", kindName(kind),
                     dottedPath(codingPath), debugDescription);
}

// ---- DecodingValue ----

CodingPath DecodingValue::codingPath() const {
  std::vector<const DecodingValue*> chain;
  for (const DecodingValue* v = this; v->parent_ != nullptr; v = v->parent_) chain.push_back(v);
  CodingPath path;
  path.reserve(chain.size());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DecodingValue& v = **it;
    if (v.index_ >= 0) {
      path.push_back(CodingKey{"Index " + std::to_string(v.index_), static_cast<int>(v.index_)});
    } else {
      path.push_back(CodingKey{std::string(v.key_), std::nullopt});
    }
  }
  return path;
}

std::optional<DecodingValue> DecodingValue::member(std::string_view key) const {
  if (!json_->is_object()) return std::nullopt;
  const auto found = json_->find(key);
  if (found == json_->end()) return std::nullopt;
  // The tree's own key text lives as long as the tree; the caller's may not.
  return DecodingValue(*found, this, found.key(), -1);
}

DecodingValue DecodingValue::element(std::size_t index) const {
  return DecodingValue((*json_)[index], this, {}, static_cast<long>(index));
}

DecodingError DecodingValue::typeMismatch(std::string_view expectedType) const {
  return DecodingError{DecodingError::Kind::typeMismatch, codingPath(),
                       fmt::format("Expected to decode {} but found {} instead.", expectedType,
                                   foundInstead(*json_))};
}

DecodingError DecodingValue::valueNotFound(std::string_view expectedType) const {
  return DecodingError{DecodingError::Kind::valueNotFound, codingPath(),
                       fmt::format("Expected {} value but found null instead.", expectedType)};
}

DecodingError DecodingValue::dataCorrupted(std::string debugDescription) const {
  return DecodingError{DecodingError::Kind::dataCorrupted, codingPath(),
                       std::move(debugDescription)};
}

// ---- KeyedDecodingContainer ----

KeyedDecodingContainer::KeyedDecodingContainer(const DecodingValue& value) : value_(value) {
  if (!value_.json().is_object()) error_ = value_.typeMismatch("Dictionary<String, Any>");
}

DecodingError KeyedDecodingContainer::keyNotFound(std::string_view key) const {
  return DecodingError{DecodingError::Kind::keyNotFound, value_.codingPath(),
                       fmt::format("No value associated with key \"{}\".", key)};
}

// ---- JSONDecoder ----

Decoded<nlohmann::json> JSONDecoder::parse(std::string_view bytes) {
  try {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::exception& e) {
    return DecodingError{DecodingError::Kind::dataCorrupted, {},
                         fmt::format("The given data was not valid JSON. ({})", e.what())};
  }
}

// ---- Value forms ----

Decoded<std::string> JSONDecodable<std::string>::decode(const DecodingValue& value) {
  if (!value.json().is_string()) return value.typeMismatch(kName);
  return value.json().get_ref<const std::string&>();
}

Decoded<std::int64_t> JSONDecodable<std::int64_t>::decode(const DecodingValue& value) {
  const nlohmann::json& json = value.json();
  switch (json.type()) {
    case nlohmann::json::value_t::number_integer:
      return json.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
      const auto unsignedValue = json.get<std::uint64_t>();
      if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(unsignedValue);
      }
      break;
    }
    case nlohmann::json::value_t::number_float: {
      const double d = json.get<double>();
      // 2^63 is exact as a double; every whole double below it fits.
      constexpr double kLimit = 9223372036854775808.0;
      if (std::isfinite(d) && std::trunc(d) == d && d >= -kLimit && d < kLimit) {
        return static_cast<std::int64_t>(d);
      }
      break;
    }
    default:
      return value.typeMismatch(kName);
  }
  return value.dataCorrupted(
      fmt::format("Parsed JSON number <{}> does not fit in {}.", json.dump(), kName));
}

Decoded<double> JSONDecodable<double>::decode(const DecodingValue& value) {
  const nlohmann::json& json = value.json();
  if (!json.is_number()) return value.typeMismatch(kName);
  const double d = json.get<double>();
  if (!std::isfinite(d)) {
    return value.dataCorrupted(
        fmt::format("Parsed JSON number <{}> does not fit in {}.", json.dump(), kName));
  }
  return d;
}

Decoded<bool> JSONDecodable<bool>::decode(const DecodingValue& value) {
  if (!value.json().is_boolean()) return value.typeMismatch(kName);
  return value.json().get<bool>();
}

}  // namespace foundation
