// What the host's private preview runs on: the scratch container gets the snapshot the
// previews show (the sample while the organiser has written none), so ticks, turned
// cards and grades in a preview work there and never reach the organiser.
//
//   host::HostServices services{…, velloquin::seedPreview};
//   auto what = velloquin::seedPreview(scratch);   // "Beispieldaten", or the write's error
#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/result.hpp"

namespace velloquin {

/// Fills `container` and names what it holds, in German, for the host's notice.
foundation::Result<std::string, foundation::FileError> seedPreview(const std::filesystem::path& container);

}  // namespace velloquin
