// Reads a note's `blocks` during the snapshot's walk: every block is checked as a strict
// record, and the array's text is kept for reading later (see NoteBlocks).
#pragma once

#include "data/note_blocks.hpp"
#include "platform/foundation/json_on_demand.hpp"

namespace velloquin {

/// False, the value passed over, when it is no array or one of its elements is no block
/// (null included); otherwise `blocks` keeps the array's text.
bool readValue(foundation::json::Value& value, NoteBlocks& blocks);

}  // namespace velloquin
