// Text from outside (arguments, paths, settings, files, reader messages) shown on a
// terminal: control characters are written as visible escapes, so a planted name cannot
// move the cursor, retitle the window or hide lines, and bytes that are not UTF-8 show as
// U+FFFD.
//
//   out << foundation::terminalSafe(widget.id);   // "a\x1b[2Jb" shows as "a\u001B[2Jb"
#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// `text` with every control character (U+0000–U+001F, U+007F–U+009F) written as "\uXXXX"
/// and every byte sequence that is not UTF-8 as U+FFFD.
std::string terminalSafe(std::string_view text);

}  // namespace foundation
