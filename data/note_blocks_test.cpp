// A note's blocks are checked when the note is decoded and read only when asked: what is
// read must be what decoding them at once gave, wherever the array stands in its note.
#include "data/note_blocks.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/snapshot_decoding_fixture.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/testing/test_environment.hpp"

namespace velloquin {
namespace {

using namespace snapshot_test;

// A block with just a kind and optional text, with every other member absent.
NoteBlock block(std::string kind, std::optional<std::string> text = std::nullopt) {
  NoteBlock b;
  b.kind = std::move(kind);
  b.text = std::move(text);
  return b;
}

TEST(NoteBlocks, ReadLaterAsTheyWereWritten) {
  struct Case {
    const char* what;
    const char* note;  // members after "id"
    std::vector<NoteBlock> blocks;
  };
  // The cases vary how the array is written, from spacing and escapes to repeated keys and unknown
  // members. Each must read back as the listed records, and when "blocks" is given twice, the last
  // array is the one read.
  const Case cases[] = {
      {"empty", R"("blocks": [])", {}},
      {"every member, then more of the note",
       R"("blocks": [{"k": "todo", "x": "X", "l": 2, "d": 3, "c": true, "i": 4, "n": 5}], "title": "T")",
       {[] {
         NoteBlock b = block("todo", "X");
         b.level = 2, b.depth = 3, b.checked = true, b.index = 4, b.number = 5;
         return b;
       }()}},
      {"white space inside and after the array, last in its note",
       "\"blocks\" :\n\t[ {\"k\":\"h\", \"x\":\"Kapitel\"} ,\r\n{\"k\":\"p\"} ]  \n",
       {block("h", "Kapitel"), block("p")}},
      {"escapes, whole numbers written as fractions, nulls, unknown keys",
       R"("blocks": [{"k": "q", "x": "\"Zitat\" \u00e4\\", "l": 2.0, "i": 3e1, "c": null, "zz": [1, {"a": null}]}])",
       {[] {
         NoteBlock b = block("q", "\"Zitat\" ä\\");
         b.level = 2, b.index = 30;
         return b;
       }()}},
      {"a key given twice counts last",
       R"("blocks": [{"k": "p", "x": "erst", "x": "zuletzt"}])", {block("p", "zuletzt")}},
      {"blocks given twice: the last array", R"("blocks": [{"k": "a"}], "blocks": [{"k": "b"}])", {block("b")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is wrapped as the members of a single note with id "n" in an otherwise empty
    // snapshot.
    const Snapshot s = decoded(std::string(R"({"notes": [{"id": "n", )") + c.note + "}]}");
    ASSERT_EQ(idsOf(s.notes), Ids({"n"}));
    ASSERT_TRUE(s.notes->at(0).blocks);
    EXPECT_EQ(s.notes->at(0).blocks->read(), c.blocks);
    // Equal to the same blocks made in memory, and hashed alike.
    EXPECT_EQ(*s.notes->at(0).blocks, NoteBlocks(c.blocks));
    EXPECT_EQ(std::hash<NoteBlocks>{}(*s.notes->at(0).blocks), std::hash<NoteBlocks>{}(NoteBlocks(c.blocks)));
  }
}

TEST(NoteBlocks, ANoteWithOneBlockThatDoesNotFitIsDroppedAsAWhole) {
  struct Case {
    const char* blocks;
    bool kept;
  };
  // A block without a string kind, a null element, a wrongly typed member, a fractional level or a
  // non-array drops note "a" while note "b" survives. Null blocks and null members keep the note.
  const Case cases[] = {
      {R"([{"k": "h"}, {"x": "ohne Art"}])", false},
      {R"([{"k": "h"}, null])", false},
      {R"([{"k": null}])", false},
      {R"([{"k": "p", "x": 5}])", false},
      {R"([{"k": "p", "l": 2.5}])", false},
      {R"([{"k": "p", "c": 1}])", false},
      {R"([{"k": "p"}, "p"])", false},
      {R"({"k": "p"})", false},
      {R"("p")", false},
      {"null", true},
      {R"([{"k": "p", "x": null, "l": null}])", true},
  };
  for (const auto& c : cases) {
    const std::string json = std::string(R"({"notes": [{"id": "a", "blocks": )") + c.blocks + R"(}, {"id": "b"}]})";
    EXPECT_EQ(idsOf(decoded(json).notes), c.kept ? Ids({"a", "b"}) : Ids({"b"})) << json;
  }
  // Blocks given as null leave the note without blocks.
  EXPECT_FALSE(decoded(R"({"notes": [{"id": "a", "blocks": null}]})").notes->at(0).blocks);
  // Text that is not JSON inside blocks fails the document, as anywhere else.
  EXPECT_FALSE(decodeSnapshot(R"({"notes": [{"id": "a", "blocks": [{"k": "p", "l": 01}]}]})"));
}

TEST(NoteBlocks, DifferentBlocksAreUnequal) {
  // Notes a and c hold the same block written with different spacing.
  const Snapshot s = decoded(R"({"notes": [{"id": "a", "blocks": [{"k": "p", "x": "eins"}]},
                                           {"id": "b", "blocks": [{"k": "p", "x": "zwei"}]},
                                           {"id": "c", "blocks": [ {"k":"p","x":"eins"} ]}]})");
  const auto& notes = *s.notes;
  EXPECT_NE(*notes[0].blocks, *notes[1].blocks);
  EXPECT_EQ(*notes[0].blocks, *notes[2].blocks);  // written otherwise, the same blocks
  EXPECT_NE(notes[0].blocks, NoteBlocks());
}

TEST(NoteBlocks, ReadingThemLeavesTheThreadsLargeBuffersAsTheyAre) {
  platform::testing::TemporaryFolder folder;
  // A 12 MiB string makes the file far larger than its one small note.
  const std::string big = R"({"notes": [{"id": "n", "blocks": [{"k": "h", "x": "Teil"}]}], "pad": ")" +
                          std::string(12 << 20, 'x') + R"("})";
  std::ofstream(folder.path() / "snapshot.json") << big;
  foundation::FileIdentity identity;
  const auto bytes = foundation::json::readFileForParsing(folder.path() / "snapshot.json", identity);
  ASSERT_TRUE(bytes.ok());
  const auto s = decodeSnapshot(bytes.value());
  ASSERT_TRUE(s);
  // The thread's buffer size after decoding, taken before the blocks are read.
  const std::size_t kept = foundation::json::threadBufferBytes();

  EXPECT_EQ(s->notes->at(0).blocks->read(), std::vector<NoteBlock>{block("h", "Teil")});
  // Reading the blocks afterwards must leave that size as it was.
  EXPECT_EQ(foundation::json::threadBufferBytes(), kept);
  EXPECT_EQ(bytes.value(), big);  // the file's bytes are still there to be compared
}

}  // namespace
}  // namespace velloquin
