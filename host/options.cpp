/*
 * Turns a command's words into HostOptions. parseHostOptions walks the words, sets plain arguments
 * apart from options, and looks each option name up in a fixed table that says whether it takes a
 * value. It checks the option against the command's allowed list, then hands the name and value to
 * apply, which validates and stores it. The first failure ends the walk and is returned as a
 * German message instead of the options.
 */
#include "host/options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/foundation/iso8601.hpp"

namespace host {
namespace {

// One row of the lookup table: the option a spelling names and whether a value must come with it.
struct OptionName {
  HostOption option;
  std::string_view name;
  bool takesValue;
};

constexpr OptionName kOptionNames[] = {
    {HostOption::json, "--json", false},       {HostOption::family, "--family", true},
    {HostOption::scheme, "--scheme", true},    {HostOption::mode, "--mode", true},
    {HostOption::set, "--set", true},          {HostOption::now, "--now", true},
    {HostOption::preview, "--preview", false}, {HostOption::placeholder, "--placeholder", false},
    {HostOption::entry, "--entry", true},      {HostOption::scale, "--scale", true},
    {HostOption::out, "--out", true},          {HostOption::x, "--x", true},
    {HostOption::y, "--y", true},              {HostOption::print, "--print", false},
};

// Bounds for --scale; both ends are accepted, since only values outside them are refused.
constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;

// Accepts the text only when from_chars consumes all of it and the result is finite: "", "1.5x"
// and out-of-range values give nothing, and "inf" or "nan" are refused by the finiteness check.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

HostOutcome invalid(std::string_view option, std::string_view value, std::string_view expected) {
  return HostOutcome::failure(
      HostError{fmt::format("Ungültiger Wert für {}: „{}“ (erwartet: {})", option, value, expected)});
}

// Stores one option. Repeating an option overwrites its earlier value, except --set, which
// appends, and --preview/--placeholder, which fail when they name different sources.
HostOutcome apply(HostOptions& options, std::string_view command, HostOption option, std::string_view name,
                  std::string_view value) {
  switch (option) {
    case HostOption::json: options.json = true; break;
    case HostOption::preview:
    case HostOption::placeholder: {
      const auto source = option == HostOption::preview ? EntrySource::preview : EntrySource::placeholder;
      // timeline is the default, so the first of the two is accepted, and repeating the same one
      // is allowed.
      if (options.source != EntrySource::timeline && options.source != source) {
        return HostOutcome::failure(HostError{"--preview und --placeholder schließen einander aus"});
      }
      options.source = source;
      break;
    }
    case HostOption::print: options.print = true; break;
    case HostOption::family:
      options.family = widgetkit::parseWidgetFamily(value);
      if (!options.family) return invalid(name, value, "small, medium, large oder extraLarge");
      break;
    case HostOption::scheme:
      if (value == "light") {
        options.scheme = ui::ColorScheme::light;
      } else if (value == "dark") {
        options.scheme = ui::ColorScheme::dark;
      } else if (value == "auto" && command == "desktop") {
        options.schemeChosen = false;
        break;
      } else {
        return invalid(name, value, command == "desktop" ? "light, dark oder auto" : "light oder dark");
      }
      options.schemeChosen = true;
      break;
    case HostOption::mode: {
      auto mode = parseRenderingMode(value);
      if (!mode) return invalid(name, value, "full, accented oder vibrant");
      options.mode = *mode;
      break;
    }
    case HostOption::set: {
      auto assignment = splitAssignment(value);
      if (!assignment) return invalid(name, value, "NAME=WERT");
      options.settings.push_back(std::move(*assignment));
      break;
    }
    case HostOption::now:
      options.now = foundation::parseISO8601(value);
      if (!options.now) return invalid(name, value, "ein Zeitpunkt nach ISO 8601, z. B. 2026-03-02T10:15");
      break;
    case HostOption::entry: {
      // from_chars into size_t refuses a sign, so "-1" fails; for "3x", end stops short of the
      // text's end.
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
      if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return invalid(name, value, "die Nummer eines Eintrags, ab 0");
      }
      options.entry = index;
      break;
    }
    case HostOption::scale: {
      auto scale = parseNumber(value);
      if (!scale || *scale < kSmallestScale || *scale > kLargestScale) {
        return invalid(name, value, "eine Zahl von 0.25 bis 8");
      }
      options.scale = *scale;
      break;
    }
    case HostOption::out:
      if (value.empty()) return invalid(name, value, "ein Pfad");
      options.out = std::filesystem::path(std::string(value));
      break;
    case HostOption::x:
    case HostOption::y: {
      auto number = parseNumber(value);
      if (!number) return invalid(name, value, "eine Zahl in Punkten");
      (option == HostOption::x ? options.x : options.y) = number;
      break;
    }
  }
  return {};
}

}  // namespace

// A name that is empty (text starting with "=") is refused, but an empty value ("a=") is kept;
// "a=b=c" gives the value "b=c".
std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return std::pair{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

HostResult<HostOptions> parseHostOptions(std::string_view command, const std::vector<std::string>& words,
                                         const std::vector<HostOption>& allowed) {
  HostOptions options;
  bool onlyArguments = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" counts as an argument. "-5" is taken as an option name and refused here, yet it
    // still works as the separate value word of an option, which is read by index below.
    if (onlyArguments || word.size() < 2 || word[0] != '-') {
      options.arguments.push_back(word);
      continue;
    }
    if (word == "--") {
      onlyArguments = true;
      continue;
    }
    if (word == "--help" || word == "-h") {
      options.help = true;
      continue;
    }
    // For "--out=a.png" the name is "--out"; without "=", equals is npos and substr keeps the
    // whole word.
    const auto equals = word.find('=');
    const std::string_view name = std::string_view(word).substr(0, equals);
    const auto known = std::find_if(std::begin(kOptionNames), std::end(kOptionNames),
                                    [&](const OptionName& o) { return o.name == name; });
    const bool isAllowed = known != std::end(kOptionNames) &&
                           std::find(allowed.begin(), allowed.end(), known->option) != allowed.end();
    // An option that exists but is not allowed for this command gets the same message as an
    // unknown one.
    if (!isAllowed) return HostError{fmt::format("Unbekannte Option für {}: {}", command, name)};

    std::string_view value;
    if (known->takesValue) {
      if (equals != std::string::npos) {
        value = std::string_view(word).substr(equals + 1);
      } else if (i + 1 < words.size()) {
        // The next word becomes the value even when it starts with "-", and i moves past it.
        value = words[++i];
      } else {
        return HostError{fmt::format("{} braucht einen Wert", name)};
      }
    } else if (equals != std::string::npos) {
      return HostError{fmt::format("{} nimmt keinen Wert", name)};
    }
    const auto applied = apply(options, command, known->option, name, value);
    if (applied.failed()) return applied.error();
  }
  return options;
}

}  // namespace host
