// The registry through which the host finds intents and entity types by name: it lists
// their declarations, builds an intent from its name and parameter texts (a tap, the
// command line, a saved configuration) and runs it, and answers entity pick lists.
// Nothing here throws: every refusal is an `IntentError` with a German message.
//
//   auto& registry = appintents::IntentRegistry::shared();
//   registry.registerIntent<ShelveIntent>();
//   registry.registerEntity<ShelfEntity>();
//   registry.perform("ShelveIntent", {{"bookId", "b1"}});  // or an IntentDescription
//   registry.make("Nope", {}).error().message;            // "Unbekannte Aktion: Nope"
//   registry.suggestedEntities("ShelfEntity");           // Result<std::vector<EntitySummary>>
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/any_intent.hpp"
#include "platform/appintents/app_entity.hpp"
#include "platform/appintents/app_intent.hpp"

namespace appintents {

struct IntentDeclaration {
  std::string typeName;
  LocalizedStringResource title;
  bool isDiscoverable = true;
  bool isConfiguration = false;
  std::vector<ParameterDeclaration> parameters;

  friend bool operator==(const IntentDeclaration&, const IntentDeclaration&) = default;
};

struct EntityTypeDeclaration {
  std::string typeName;
  TypeDisplayRepresentation display;
  /// Whether the query also searches by text (`entitiesMatching`).
  bool searchable = false;

  friend bool operator==(const EntityTypeDeclaration&, const EntityTypeDeclaration&) = default;
};

class IntentRegistry {
 public:
  /// The process's registry, which the host consults.
  static IntentRegistry& shared();

  /// Registering a name again replaces the earlier type.
  template <AppIntentType I>
  void registerIntent() {
    IntentEntry entry;
    entry.declaration = IntentDeclaration{std::string(I::typeName), I::title(), isDiscoverable<I>(),
                                          isConfigurationIntent<I>(), parameterDeclarations<I>()};
    entry.make = [](const ParameterAssignments& assignments) -> Result<AnyIntent> {
      Result<I> built = build<I>(assignments);
      if (!built) return built.error();
      return AnyIntent(std::move(built).value());
    };
    add(std::move(entry));
  }

  template <AppEntityType E>
  void registerEntity() {
    using Query = typename E::DefaultQuery;
    static_assert(EntityQueryFor<Query, E>, "an entity's default query must list and resolve it");
    EntityEntry entry;
    entry.declaration =
        EntityTypeDeclaration{std::string(E::typeName), E::typeDisplayRepresentation(), EntityStringQueryFor<Query, E>};
    entry.suggested = [] { return summarizeAll(Query{}.suggestedEntities()); };
    entry.resolve = [](const std::vector<std::string>& ids) { return summarizeAll(Query{}.entities(ids)); };
    if constexpr (EntityStringQueryFor<Query, E>) {
      entry.matching = [](std::string_view text) { return summarizeAll(Query{}.entitiesMatching(text)); };
    }
    entry.defaultResult = []() -> std::optional<EntitySummary> {
      auto found = defaultResultOf<E>(Query{});
      if (!found) return std::nullopt;
      return summarize(*found);
    };
    add(std::move(entry));
  }

  /// Registered intents in registration order.
  std::vector<IntentDeclaration> intents() const;
  Result<IntentDeclaration> declaration(std::string_view typeName) const;

  Result<AnyIntent> make(std::string_view typeName, const ParameterAssignments& assignments) const;
  Result<AnyIntent> make(const IntentDescription& description) const;
  /// Builds and runs in one step.
  Result<IntentResult> perform(std::string_view typeName, const ParameterAssignments& assignments) const;
  Result<IntentResult> perform(const IntentDescription& description) const;

  /// Registered entity types in registration order.
  std::vector<EntityTypeDeclaration> entityTypes() const;
  Result<std::vector<EntitySummary>> suggestedEntities(std::string_view entityType) const;
  Result<std::vector<EntitySummary>> entities(std::string_view entityType, const std::vector<std::string>& ids) const;
  Result<std::vector<EntitySummary>> entitiesMatching(std::string_view entityType, std::string_view text) const;
  Result<std::optional<EntitySummary>> defaultResult(std::string_view entityType) const;

 private:
  struct IntentEntry {
    IntentDeclaration declaration;
    std::function<Result<AnyIntent>(const ParameterAssignments&)> make;
  };
  struct EntityEntry {
    EntityTypeDeclaration declaration;
    std::function<std::vector<EntitySummary>()> suggested;
    std::function<std::vector<EntitySummary>(const std::vector<std::string>&)> resolve;
    std::function<std::vector<EntitySummary>(std::string_view)> matching;  // empty: no text search
    std::function<std::optional<EntitySummary>()> defaultResult;
  };

  template <typename E>
  static std::vector<EntitySummary> summarizeAll(const std::vector<E>& entities) {
    std::vector<EntitySummary> all;
    all.reserve(entities.size());
    for (const auto& entity : entities) all.push_back(summarize(entity));
    return all;
  }

  void add(IntentEntry entry);
  void add(EntityEntry entry);
  std::optional<IntentEntry> intentEntry(std::string_view typeName) const;
  Result<EntityEntry> entityEntry(std::string_view typeName) const;

  mutable std::mutex mutex_;
  std::vector<IntentEntry> intents_;
  std::vector<EntityEntry> entities_;
};

}  // namespace appintents
