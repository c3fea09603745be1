// This thread's cache of fitted texts and what it weighs, emptied whenever the shaping
// context starts a new font map (its layouts belong to the old one).
//
//   TextCache& cache = textCache();
//   if (auto it = cache.texts.find(key); it != cache.texts.end()) return it->second;
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/layout/text_engine.hpp"

namespace ui::layout {

struct TextCache {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, TextFit> texts;
  /// Estimated as `kTextCacheBudget` counts them.
  std::size_t bytes = 0;

  void clear() {
    texts.clear();
    bytes = 0;
  }
};

TextCache& textCache();

}  // namespace ui::layout
