#include "platform/widgetkit/widget_center.hpp"

namespace widgetkit {
namespace {
// Without a host connection a request has nobody to reach; the platform drops it too.
class DroppingReloadSink final : public ReloadSink {
 public:
  void reload(const std::optional<std::string>&) override {}
};
}  // namespace

std::shared_ptr<ReloadSink> makeDefaultReloadSink() { return std::make_shared<DroppingReloadSink>(); }

}  // namespace widgetkit
