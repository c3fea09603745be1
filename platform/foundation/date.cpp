#include "platform/foundation/date.hpp"

#include <atomic>
#include <chrono>
#include <cmath>

namespace foundation {
namespace {
// NaN marks "not fixed"; an atomic double keeps readers on other threads safe.
std::atomic<double> fixedSeconds{std::nan("")};
}  // namespace

Date Date::now() {
  const double fixed = fixedSeconds.load(std::memory_order_relaxed);
  if (!std::isnan(fixed)) return Date{fixed};
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return Date{std::chrono::duration<double>(since).count()};
}

void Date::setFixedNow(std::optional<Date> fixed) {
  fixedSeconds.store(fixed ? fixed->secondsSince1970 : std::nan(""), std::memory_order_relaxed);
}

std::optional<Date> Date::fixedNow() {
  const double fixed = fixedSeconds.load(std::memory_order_relaxed);
  if (std::isnan(fixed)) return std::nullopt;
  return Date{fixed};
}

}  // namespace foundation
