// A failure inside a toolkit callback is told like a failed round and the callback
// returns its fallback, whatever was thrown.
#include "host/desktop/callback_guard.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>

namespace host::desktop {
namespace {

// Each case runs one callback through guarded with the fallback -1, and the text written to the
// stream must match exactly, so the empty string in the first case shows that nothing is reported
// on success.
TEST(CallbackGuard, TellsTheFailureAndReturnsTheFallback) {
  struct Case {
    const char* name;
    std::function<int()> work;
    int expected;
    const char* told;
  };
  const Case cases[] = {
      {"no failure", [] { return 7; }, 7, ""},
      {"an exception", []() -> int { throw std::runtime_error("Schriften fehlen"); }, -1,
       "Mein Tag konnte nicht gezeichnet werden: Schriften fehlen\n"},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, -1,
       "Mein Tag konnte nicht gezeichnet werden: nicht genug Speicher\n"},
      {"something that is no exception", []() -> int { throw 42; }, -1,
       "Mein Tag konnte nicht gezeichnet werden: unbekannter Fehler\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    // guarded returns the callback's own value when it returns normally (7), and the fallback -1
    // for each of the three throws, including a thrown int.
    EXPECT_EQ(guarded(err, "Mein Tag konnte nicht gezeichnet werden", -1, c.work), c.expected) << c.name;
    EXPECT_EQ(err.str(), c.told) << c.name;
  }
}

// The overload without a fallback still runs the callback, then writes the context, a colon and
// the exception's message.
TEST(CallbackGuard, CallbacksWithoutAResultAreGuardedToo) {
  std::ostringstream err;
  bool ran = false;
  guarded(err, "Der Klick konnte nicht verarbeitet werden", [&] {
    ran = true;
    throw std::logic_error("kaputt");
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(err.str(), "Der Klick konnte nicht verarbeitet werden: kaputt\n");
}

}  // namespace
}  // namespace host::desktop
