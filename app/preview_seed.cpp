/*
 * Fills a scratch container with demo content dated now, and names in German whether it got the
 * sample or a copy of the data.
 */
#include "app/preview_seed.hpp"

#include "data/demo_container.hpp"
#include "platform/foundation/date.hpp"

namespace velloquin {

foundation::Result<std::string, foundation::FileError> seedPreview(const std::filesystem::path& container) {
  auto seeded = seedDemoContainer(container, foundation::Date::now());
  // A failed write passes its file error on unchanged.
  if (!seeded) return seeded.error();
  return std::string(seeded.value() == DemoContent::sample ? "Beispieldaten" : "einer Kopie der Velloquin-Daten");
}

}  // namespace velloquin
