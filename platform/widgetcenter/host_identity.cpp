/*
 * Keeps one process-wide host identity in a function-local static that adoptHostIdentity replaces
 * whole and hostIdentity reads.
 */
#include "platform/widgetcenter/host_identity.hpp"

#include <utility>

namespace widgetkit {
namespace {

HostIdentity& adopted() {
  static HostIdentity identity{"widget-host", "Widget Host", "widget-host", "widget-tool"};
  return identity;
}

}  // namespace

void adoptHostIdentity(HostIdentity identity) { adopted() = std::move(identity); }

const HostIdentity& hostIdentity() { return adopted(); }

}  // namespace widgetkit
