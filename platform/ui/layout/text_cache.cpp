/*
 * Hands out this thread's text cache, emptied first whenever the shaping context's generation has
 * moved on.
 */
#include "platform/ui/layout/text_cache.hpp"

#include "platform/ui/layout/pango_shaping.hpp"

namespace ui::layout {

TextCache& textCache() {
  thread_local TextCache cache;
  if (cache.generation != shapingContext().generation()) {
    cache.clear();
    cache.generation = shapingContext().generation();
  }
  return cache;
}

}  // namespace ui::layout
