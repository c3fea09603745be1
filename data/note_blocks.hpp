// A note's content blocks, kept as the JSON text they were decoded from and read into
// records only when someone asks: widgets look at the blocks of a few notes, and blocks
// are the bulk of a large snapshot. The text was checked block by block when the note was
// decoded, so reading it again gives exactly the records decoding would have given.
//
//   NoteBlocks blocks = std::vector<NoteBlock>{{.kind = "h", .text = "Fragen"}};   // in memory
//   for (const NoteBlock& b : note.blocks->read()) …
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// A block of a note's content; the file keys its members by one letter (in brackets).
struct NoteBlock {
  std::string kind;  // (k) required; "h" is a heading
  std::optional<std::string> text;  // (x)
  std::optional<std::int64_t> level;  // (l) of a heading
  std::optional<std::int64_t> depth;  // (d)
  std::optional<bool> checked;  // (c) of a to-do
  std::optional<std::int64_t> index;  // (i) of a to-do, from 0
  std::optional<std::int64_t> number;  // (n)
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
