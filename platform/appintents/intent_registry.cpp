/*
 * Implements the registry's lookups and calls. Each registered name keeps a declaration plus
 * type-erased closures, stored under one mutex. A lookup copies the matching entry out while
 * holding the lock, and its closures then run after the lock is released. Every call into intent
 * or query code passes through `guarded`, so exceptions come back as `IntentError` values. Intent
 * requests go through `intentEntry` and entity requests through `entityEntry`.
 */
#include "platform/appintents/intent_registry.hpp"

#include <algorithm>
#include <utility>

namespace appintents {
namespace {

// Intents and queries are other people's code; whatever they throw stays on this side.
template <typename T, typename Run>
Result<T> guarded(std::string_view what, Run&& run) {
  // Whatever `run` returns converts to `Result<T>`. A throw becomes an error prefixed with `what`:
  // for example "Suche in ShelfEntity" and a thrown `std::runtime_error("db")` give "Suche in
  // ShelfEntity fehlgeschlagen: db".
  try {
    return run();
  } catch (const std::exception& e) {
    return IntentError{std::string(what) + " fehlgeschlagen: " + e.what()};
  } catch (...) {
    return IntentError{std::string(what) + " fehlgeschlagen"};
  }
}

IntentError unknownIntent(std::string_view name) { return IntentError{"Unbekannte Aktion: " + std::string(name)}; }

}  // namespace

IntentRegistry& IntentRegistry::shared() {
  // A function-local static is built on the first call, and C++ makes that initialisation
  // thread-safe.
  static IntentRegistry registry;
  return registry;
}

void IntentRegistry::add(IntentEntry entry) {
  std::lock_guard lock(mutex_);
  auto same = [&](const IntentEntry& e) { return e.declaration.typeName == entry.declaration.typeName; };
  // A repeated type name overwrites the entry where it stands, so `intents()` keeps the position
  // of the first registration.
  if (auto it = std::find_if(intents_.begin(), intents_.end(), same); it != intents_.end()) {
    *it = std::move(entry);
  } else {
    intents_.push_back(std::move(entry));
  }
}

void IntentRegistry::add(EntityEntry entry) {
  std::lock_guard lock(mutex_);
  auto same = [&](const EntityEntry& e) { return e.declaration.typeName == entry.declaration.typeName; };
  // Same replace-in-place rule as for intents, so `entityTypes()` keeps first-registration order.
  if (auto it = std::find_if(entities_.begin(), entities_.end(), same); it != entities_.end()) {
    *it = std::move(entry);
  } else {
    entities_.push_back(std::move(entry));
  }
}

std::optional<IntentRegistry::IntentEntry> IntentRegistry::intentEntry(std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : intents_) {
    // Returns a copy, so callers run the entry's closures after the lock is released.
    if (entry.declaration.typeName == typeName) return entry;
  }
  return std::nullopt;
}

Result<IntentRegistry::EntityEntry> IntentRegistry::entityEntry(std::string_view typeName) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entities_) {
    if (entry.declaration.typeName == typeName) return entry;
  }
  // Unlike `intentEntry`, this carries its own message, so entity callers just pass the error on.
  return IntentError{"Unbekannter Eintragstyp: " + std::string(typeName)};
}

std::vector<IntentDeclaration> IntentRegistry::intents() const {
  std::lock_guard lock(mutex_);
  std::vector<IntentDeclaration> all;
  for (const auto& entry : intents_) all.push_back(entry.declaration);
  return all;
}

Result<IntentDeclaration> IntentRegistry::declaration(std::string_view typeName) const {
  // No lock is taken here because `intentEntry` takes it, and `std::mutex` is not recursive.
  auto entry = intentEntry(typeName);
  if (!entry) return unknownIntent(typeName);
  return entry->declaration;
}

Result<AnyIntent> IntentRegistry::make(std::string_view typeName, const ParameterAssignments& assignments) const {
  auto entry = intentEntry(typeName);
  if (!entry) return unknownIntent(typeName);
  // Refusals from `build` already come back as values; this only catches exceptions from the
  // intent's own code.
  return guarded<AnyIntent>("Aktion " + std::string(typeName), [&] { return entry->make(assignments); });
}

Result<AnyIntent> IntentRegistry::make(const IntentDescription& description) const {
  // The description's parameters come from a `std::map`, so they arrive sorted by name and can
  // never repeat a name.
  return make(description.type, ParameterAssignments(description.parameters.begin(), description.parameters.end()));
}

Result<IntentResult> IntentRegistry::perform(std::string_view typeName, const ParameterAssignments& assignments) const {
  Result<AnyIntent> intent = make(typeName, assignments);
  if (!intent) return intent.error();
  // `AnyIntent::perform` turns the intent's own exceptions into errors itself.
  return intent.value().perform();
}

Result<IntentResult> IntentRegistry::perform(const IntentDescription& description) const {
  Result<AnyIntent> intent = make(description);
  if (!intent) return intent.error();
  return intent.value().perform();
}

std::vector<EntityTypeDeclaration> IntentRegistry::entityTypes() const {
  std::lock_guard lock(mutex_);
  std::vector<EntityTypeDeclaration> all;
  for (const auto& entry : entities_) all.push_back(entry.declaration);
  return all;
}

Result<std::vector<EntitySummary>> IntentRegistry::suggestedEntities(std::string_view entityType) const {
  auto entry = entityEntry(entityType);
  if (!entry) return entry.error();
  return guarded<std::vector<EntitySummary>>("Auswahl für " + std::string(entityType),
                                             [&] { return entry.value().suggested(); });
}

Result<std::vector<EntitySummary>> IntentRegistry::entities(std::string_view entityType,
                                                            const std::vector<std::string>& ids) const {
  auto entry = entityEntry(entityType);
  if (!entry) return entry.error();
  return guarded<std::vector<EntitySummary>>("Auflösung für " + std::string(entityType),
                                             [&] { return entry.value().resolve(ids); });
}

Result<std::vector<EntitySummary>> IntentRegistry::entitiesMatching(std::string_view entityType,
                                                                    std::string_view text) const {
  auto entry = entityEntry(entityType);
  if (!entry) return entry.error();
  // `matching` stays empty when the query has no `entitiesMatching`, and calling an empty
  // `std::function` would throw `std::bad_function_call`.
  if (!entry.value().matching) return IntentError{std::string(entityType) + " bietet keine Suche"};
  return guarded<std::vector<EntitySummary>>("Suche in " + std::string(entityType),
                                             [&] { return entry.value().matching(text); });
}

Result<std::optional<EntitySummary>> IntentRegistry::defaultResult(std::string_view entityType) const {
  auto entry = entityEntry(entityType);
  if (!entry) return entry.error();
  // An error means the query failed, while success holding `std::nullopt` means the query proposes
  // no default.
  return guarded<std::optional<EntitySummary>>("Vorgabe für " + std::string(entityType),
                                               [&] { return entry.value().defaultResult(); });
}

}  // namespace appintents
