#include "platform/ui/layout/soft_hyphens.hpp"

#include <gtest/gtest.h>

namespace ui::layout {
namespace {

TEST(SoftHyphens, OffsetsMapBothWays) {
  const std::string written = "Werkstudentenjob ab";
  const SoftHyphens h{{4, 7, 10, 13}};
  const std::string shaped = h.apply(written);
  EXPECT_EQ(shaped, "Werk\u00ADstu\u00ADden\u00ADten\u00ADjob ab");
  struct Offset {
    std::size_t written, shaped;
  };
  // Every byte written keeps its byte; a hyphen goes before the byte at its offset.
  for (const Offset o : {Offset{0, 0}, Offset{3, 3}, Offset{4, 6}, Offset{7, 11}, Offset{13, 21},
                         Offset{19, 27}}) {
    EXPECT_EQ(h.shaped(o.written), o.shaped) << o.written;
    EXPECT_EQ(h.source(o.shaped), o.written) << o.shaped;
    if (o.written < written.size()) {
      EXPECT_EQ(shaped[o.shaped], written[o.written]) << o.written;
    }
  }
  // An offset on an inserted hyphen is the one of the byte after it.
  EXPECT_EQ(h.source(4), 4u);
  EXPECT_EQ(h.source(5), 4u);
  EXPECT_EQ(h.source(19), 13u);
}

TEST(SoftHyphens, NoneLeaveTheTextAsItIs) {
  const SoftHyphens none;
  EXPECT_EQ(none.apply("Literaturrecherche"), "Literaturrecherche");
  EXPECT_EQ(none.shaped(5), 5u);
  EXPECT_EQ(none.source(5), 5u);
}

}  // namespace
}  // namespace ui::layout
