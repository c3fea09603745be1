/*
 * Keeps the process-wide main bundle. setMain() stores an optional replacement under a mutex, and
 * main() returns it, otherwise a bundle built once from generatedMainBundleInfo(). Copies of a
 * Bundle share one immutable dictionary through a shared_ptr, so returning bundles by value does
 * not copy the JSON.
 */
#include "platform/foundation/bundle.hpp"

#include <mutex>

namespace foundation {
namespace {

std::mutex mainMutex;
std::optional<Bundle> installedMain;

}  // namespace

Bundle::Bundle(nlohmann::json infoDictionary)
    : dictionary_(std::make_shared<const nlohmann::json>(
          infoDictionary.is_object() ? std::move(infoDictionary) : nlohmann::json::object())) {}

Bundle Bundle::main() {
  std::lock_guard guard(mainMutex);
  if (installedMain) return *installedMain;
  // Initialised on first use only; a function-local static's initialisation is thread-safe in C++.
  static const Bundle generated(generatedMainBundleInfo());
  return generated;
}

void Bundle::setMain(std::optional<Bundle> replacement) {
  std::lock_guard guard(mainMutex);
  installedMain = std::move(replacement);
}

std::optional<nlohmann::json> Bundle::objectForInfoDictionaryKey(std::string_view key) const {
  const auto found = dictionary_->find(key);
  if (found == dictionary_->end()) return std::nullopt;
  return *found;
}

}  // namespace foundation
