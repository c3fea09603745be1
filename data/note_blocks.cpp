/*
 * Holds a note's blocks either as in-memory records or as the JSON text of their array, which is
 * checked once during snapshot decoding and parsed again on demand. readValue validates each
 * element against the strict NoteBlock record, then cuts the array's exact text out of the input
 * and stores it with padding for the reader. read and equality parse that text only when the text
 * alone cannot settle the answer.
 */
#include "data/note_blocks.hpp"

#include <algorithm>
#include <tuple>

#include "data/note_blocks_reading.hpp"
#include "platform/foundation/json_records.hpp"

namespace foundation::json {

using velloquin::NoteBlock;

template <>
struct Members<NoteBlock> {
  static constexpr auto list = std::tuple{
      member("k", &NoteBlock::kind),  member("x", &NoteBlock::text),    member("l", &NoteBlock::level),
      member("d", &NoteBlock::depth), member("c", &NoteBlock::checked), member("i", &NoteBlock::index),
      member("n", &NoteBlock::number)};
};

}  // namespace foundation::json

namespace velloquin {

namespace json = foundation::json;

NoteBlocks NoteBlocks::fromCheckedText(std::string_view json) {
  NoteBlocks blocks;
  // The padded-document reader needs kPadding spare bytes after the text, and they are filled with
  // spaces.
  blocks.padded_.reserve(json.size() + json::kPadding);
  blocks.padded_.assign(json);
  blocks.padded_.append(json::kPadding, ' ');
  return blocks;
}

std::vector<NoteBlock> NoteBlocks::read() const {
  // Made from records, so there is nothing to parse.
  if (padded_.empty()) return records_;
  std::vector<NoteBlock> blocks;
  const std::string_view text(padded_.data(), padded_.size() - json::kPadding);
  // Checked when the note was decoded: it reads as it did then.
  (void)json::readPaddedArrayDocument(text, [&](json::Value& list) { (void)json::readValue(list, blocks); });
  return blocks;
}

bool operator==(const NoteBlocks& a, const NoteBlocks& b) {
  // Identical texts are equal without parsing. Otherwise both sides are compared as records, so
  // differences in spacing do not matter.
  if (!a.padded_.empty() && a.padded_ == b.padded_) return true;
  return a.read() == b.read();
}

bool readValue(json::Value& value, NoteBlocks& blocks) {
  const std::string_view opening = value.raw_json_token();
  // Each block is read into the one record, reused, only to see that it fits.
  thread_local NoteBlock scratch;
  json::ElementReader<NoteBlock> read;
  bool fits = true;
  const bool isArray = json::forEachElement(value, [&](json::Value& element) {
    if (!fits) return json::skip(element);
    // Null elements and elements that fail the strict record both make the array not fit.
    fits = !json::takeNull(element) && read(element, scratch);
  });
  if (!isArray || !fits) return false;
  // The array ends before the structural that follows it, white space aside.
  const char* after = nullptr;
  if (value.current_location().get(after) != simdjson::SUCCESS) return false;
  // The span runs from the opening bracket up to, but not including, the next structural character
  // after the array.
  std::string_view text(opening.data(), static_cast<std::size_t>(after - opening.data()));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  blocks = NoteBlocks::fromCheckedText(text);
  return true;
}

}  // namespace velloquin
