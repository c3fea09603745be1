/*
 * Builds the organiser deep link for an item: papers under "arbeit", notes under "notiz", keyed by
 * id.
 */
#include "widgets/continue/work_item_link.hpp"

#include "data/deep_link.hpp"

namespace velloquin::continue_ {

std::string workItemURL(const WorkItem& item) {
  return DeepLink::make(item.isPaper ? "arbeit" : "notiz", item.id, {});
}

}  // namespace velloquin::continue_
