// A note's content blocks, kept as the JSON text they were decoded from and read into
// records only when someone asks: widgets look at the blocks of a few notes, and blocks
// are the bulk of a large snapshot. The text was checked block by block when the note was
// decoded, so reading it again gives exactly the records decoding would have given.
//
//   NoteBlocks blocks = std::vector<NoteBlock>{{.k = "h", .x = "Fragen"}};   // in memory
//   for (const NoteBlock& b : note.blocks->read()) …
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

struct NoteBlock {
  std::string k;  // required; "h" is a heading
  std::optional<std::string> x;
  std::optional<std::int64_t> l;
  std::optional<std::int64_t> d;
  std::optional<bool> c;
  std::optional<std::int64_t> i;
  std::optional<std::int64_t> n;
  friend bool operator==(const NoteBlock&, const NoteBlock&) = default;
};

class NoteBlocks {
 public:
  NoteBlocks() = default;
  NoteBlocks(std::vector<NoteBlock> blocks) : records_(std::move(blocks)) {}  // NOLINT: stands for its records

  /// Blocks from the text of their JSON array, which was checked to hold only blocks.
  static NoteBlocks fromCheckedText(std::string_view json);

  /// The blocks as records, in order.
  std::vector<NoteBlock> read() const;

  friend bool operator==(const NoteBlocks& a, const NoteBlocks& b);

 private:
  std::vector<NoteBlock> records_;
  /// The checked JSON text followed by the reader's padding; empty when made from records.
  std::string padded_;
};

}  // namespace velloquin
