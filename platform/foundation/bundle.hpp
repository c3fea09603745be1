// A bundle's information dictionary: the build-time settings a program reads by key.
//
// The main bundle's dictionary is generated when the program is built. Tests (and hosts
// that load settings from elsewhere) install any dictionary in its place.
//
//   std::optional<nlohmann::json> group =
//       foundation::Bundle::main().objectForInfoDictionaryKey("SomeKey");
//   foundation::Bundle::setMain(foundation::Bundle({{"SomeKey", 42}}));  // in a test
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace foundation {

class Bundle {
 public:
  /// A bundle with the given dictionary; anything that is not a JSON object counts as empty.
  explicit Bundle(nlohmann::json infoDictionary);

  /// The program's own bundle: the installed replacement, or the generated dictionary.
  static Bundle main();
  /// Replaces the main bundle for the whole process; std::nullopt restores the generated one.
  static void setMain(std::optional<Bundle> replacement);

  /// The value stored under `key`, of whatever JSON type, or std::nullopt when missing.
  std::optional<nlohmann::json> objectForInfoDictionaryKey(std::string_view key) const;
  const nlohmann::json& infoDictionary() const { return *dictionary_; }

 private:
  std::shared_ptr<const nlohmann::json> dictionary_;
};

/// The dictionary generated at build time (see main_bundle_info.cpp.in).
nlohmann::json generatedMainBundleInfo();

}  // namespace foundation
