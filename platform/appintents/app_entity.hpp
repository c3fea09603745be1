// App entities: records the user picks in a configuration, identified by a text id and
// found again through their type's query.
//
// An entity type has a `typeName`, a `typeDisplayRepresentation()`, a field `id`, a
// `displayRepresentation()` and names its query as `DefaultQuery`. A query offers
// `entities(ids)` (one answer per id it can resolve, in request order) and
// `suggestedEntities()`; a string query adds `entitiesMatching(text)`; a query may offer
// `defaultResult()`, otherwise it proposes nothing.
//
//   struct ShelfEntity {
//     static constexpr std::string_view typeName = "ShelfEntity";
//     using DefaultQuery = ShelfQuery;
//     static const TypeDisplayRepresentation& typeDisplayRepresentation();
//     std::string id;
//     DisplayRepresentation displayRepresentation() const;
//   };
//   appintents::defaultResultOf(ShelfQuery{});  // std::nullopt unless the query says otherwise
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appintents/display_representation.hpp"

namespace appintents {

template <typename E>
concept AppEntityType = std::default_initializable<E> && std::copyable<E> && requires(const E& e) {
  { E::typeName } -> std::convertible_to<std::string_view>;
  { E::typeDisplayRepresentation() } -> std::convertible_to<TypeDisplayRepresentation>;
  { e.id } -> std::convertible_to<std::string>;
  { e.displayRepresentation() } -> std::convertible_to<DisplayRepresentation>;
  typename E::DefaultQuery;
};

template <typename Q, typename E>
concept EntityQueryFor = std::default_initializable<Q> && requires(const Q& q, const std::vector<std::string>& ids) {
  { q.entities(ids) } -> std::convertible_to<std::vector<E>>;
  { q.suggestedEntities() } -> std::convertible_to<std::vector<E>>;
};

template <typename Q, typename E>
concept EntityStringQueryFor = EntityQueryFor<Q, E> && requires(const Q& q, std::string_view text) {
  { q.entitiesMatching(text) } -> std::convertible_to<std::vector<E>>;
};

/// The query's own default, or none when it has no `defaultResult()`.
template <AppEntityType E, typename Q>
  requires EntityQueryFor<Q, E>
std::optional<E> defaultResultOf(const Q& query) {
  if constexpr (requires { { query.defaultResult() } -> std::convertible_to<std::optional<E>>; }) {
    return query.defaultResult();
  } else {
    return std::nullopt;
  }
}

/// An entity reduced to what a host shows: its id and display.
struct EntitySummary {
  std::string id;
  DisplayRepresentation display;

  friend bool operator==(const EntitySummary&, const EntitySummary&) = default;
};

template <AppEntityType E>
EntitySummary summarize(const E& entity) {
  return EntitySummary{std::string(entity.id), entity.displayRepresentation()};
}

}  // namespace appintents
