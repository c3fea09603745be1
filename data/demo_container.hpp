// The scratch container a demonstration runs in: laid out like the shared folder and
// holding the snapshot previews show, so ticks, turned cards and grades work there and
// never reach the organiser's folder.
//
//   foundation::createDirectories(scratch);
//   auto seeded = velloquin::seedDemoContainer(scratch, foundation::Date::now());
//   if (!seeded) report(seeded.error());
//   foundation::ContainerRedirect demo(scratch);  // from here on the store is the scratch
#pragma once

#include <filesystem>
#include "platform/foundation/date.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/result.hpp"

namespace velloquin {

/// Writes "<container>/Widgets/snapshot.json": the organiser's snapshot file as it is
/// when it decodes, else the built-in sample dated `now`. Reads the shared folder where
/// it is at the time of the call and writes nothing else. The error when the file cannot
/// be written.
enum class DemoContent { sample, organiserCopy };
foundation::Result<DemoContent, foundation::FileError> seedDemoContainer(const std::filesystem::path& container,
                                                                         foundation::Date now);

}  // namespace velloquin
