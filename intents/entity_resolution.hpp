// How the pick-list queries answer stored ids: first match in the list offered, else a
// stand-in, in the order the ids were asked for.
//
//   resolveInOrder(all, {"b9", "b1"}, [](const std::string& id) { return Board{id, "Projekt"}; });
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// For each id in request order, the first entity of `all` with that id, else what
/// `placeholder(id)` gives (none: the id is left out). A repeated id repeats its answer.
template <typename Entity, typename Placeholder>
std::vector<Entity> resolveInOrder(const std::vector<Entity>& all, const std::vector<std::string>& ids,
                                   Placeholder&& placeholder) {
  std::vector<Entity> resolved;
  resolved.reserve(ids.size());
  for (const auto& id : ids) {
    const Entity* match = nullptr;
    for (const auto& entity : all) {
      if (entity.id == id) {
        match = &entity;
        break;
      }
    }
    if (match) {
      resolved.push_back(*match);
    } else if (std::optional<Entity> stand_in = placeholder(id)) {
      resolved.push_back(std::move(*stand_in));
    }
  }
  return resolved;
}

}  // namespace velloquin
