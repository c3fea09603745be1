// Shared helpers of the snapshot decoding tests: decode a document that must decode, and
// list the ids of a decoded record list.
//
//   using namespace velloquin::snapshot_test;
//   EXPECT_EQ(idsOf(decoded(R"({"tasks": [{"id": "a"}]})").tasks), Ids({"a"}));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/snapshot_decoding.hpp"

namespace velloquin::snapshot_test {

using Ids = Opt<std::vector<std::string>>;

template <typename R>
Ids idsOf(const Opt<std::vector<R>>& records) {
  if (!records) return std::nullopt;
  std::vector<std::string> ids;
  for (const R& r : *records) ids.push_back(r.id);
  return ids;
}

inline Snapshot decoded(const std::string& json) {
  auto s = decodeSnapshot(json);
  EXPECT_TRUE(s.has_value()) << json;
  return s.value_or(Snapshot{});
}

}  // namespace velloquin::snapshot_test
