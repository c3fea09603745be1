// Text from outside (files, command lines, reader messages) made safe for every place
// that needs UTF-8: views, Pango and JSON output.
//
//   std::string shown = foundation::validUTF8("caf\xc3");  // "caf\uFFFD"
#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD; valid text
/// comes back unchanged.
std::string validUTF8(std::string_view text);

}  // namespace foundation
