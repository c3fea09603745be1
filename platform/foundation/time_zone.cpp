/*
 * Wraps an ICU zone behind a shared const pointer. current() hands back the process-wide pinned
 * zone under a mutex when one is set, and otherwise detects the host zone afresh on each call.
 * Factories and makeICUTimeZone clone ICU objects, so each result owns its own copy.
 */
#include "platform/foundation/time_zone.hpp"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <mutex>

namespace foundation {
namespace {

std::mutex pinnedMutex;
// A function-local static is built on first use; every read and write of it goes through
// pinnedMutex.
std::optional<TimeZone>& pinned() {
  static std::optional<TimeZone> zone;
  return zone;
}

}  // namespace

TimeZone TimeZone::current() {
  {
    std::lock_guard lock(pinnedMutex);
    // The lock is held while the pinned zone is copied, so a concurrent setCurrent cannot swap it
    // mid-copy.
    if (pinned()) return *pinned();
  }
  // detectHostTimeZone re-reads TZ (it calls tzset), unlike ICU's cached default zone.
  return TimeZone(std::shared_ptr<const icu::TimeZone>(icu::TimeZone::detectHostTimeZone()));
}

std::optional<TimeZone> TimeZone::pinnedCurrent() {
  std::lock_guard lock(pinnedMutex);
  return pinned();
}

void TimeZone::setCurrent(std::optional<TimeZone> zone) {
  std::lock_guard lock(pinnedMutex);
  pinned() = std::move(zone);
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
  const auto id = icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(),
                                                                static_cast<int32_t>(identifier.size())));
  std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
  // ICU answers an unrecognized name with its unknown zone rather than null, so that case also
  // counts as absent.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
  return TimeZone(std::move(zone));
}

TimeZone TimeZone::gmt() {
  // getGMT returns an object the caller does not own, so it is cloned before the shared_ptr may
  // delete it.
  return TimeZone(std::shared_ptr<const icu::TimeZone>(icu::TimeZone::getGMT()->clone()));
}

std::string TimeZone::identifier() const {
  icu::UnicodeString id;
  zone_->getID(id);
  std::string out;
  id.toUTF8String(out);
  return out;
}

int TimeZone::secondsFromGMT(Date at) const {
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone_->getOffset(at.secondsSince1970 * 1000.0, false, raw, dst, status);
  // A failed lookup gives 0. Berlin in July gives raw 3600000 ms plus dst 3600000 ms, which is
  // 7200 seconds.
  return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

std::unique_ptr<icu::TimeZone> TimeZone::makeICUTimeZone() const {
  return std::unique_ptr<icu::TimeZone>(zone_->clone());
}

bool operator==(const TimeZone& a, const TimeZone& b) { return *a.zone_ == *b.zone_; }

}  // namespace foundation
