/*
 * Checks when MemoryReturn gives memory back. The first test drives only the idle timer, using
 * made-up steady-clock times. The second reads real snapshot files through the JSON reader, so the
 * thread's reading buffers grow, stay the same size for a same-sized snapshot, and are released
 * when a much smaller one follows.
 */
#include "host/memory_return.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/foundation/json_on_demand.hpp"
#include "platform/testing/test_environment.hpp"

namespace host {
namespace {

/// `seconds` into the steady clock's count, as the host takes them.
MemoryReturn::Clock::time_point at(long seconds) { return MemoryReturn::Clock::time_point{std::chrono::seconds{seconds}}; }
namespace json = foundation::json;

TEST(MemoryReturn, GivesBackOnlyOnceNoRoundCameForAWhile) {
  MemoryReturn memory;
  EXPECT_EQ(memory.dueAt(), std::nullopt);  // nothing kept yet
  EXPECT_FALSE(memory.giveBackIfDue(at(1000)));

  // The second round at 120 moves the due time from 130 to 150. So 149 is still early, and 150,
  // equal to the due time, gives back; after that nothing is kept, and a later call gives back
  // nothing.
  memory.roundRan(at(100));
  EXPECT_EQ(memory.dueAt(), at(100) + MemoryReturn::kIdle);
  EXPECT_FALSE(memory.giveBackIfDue(at(129)));
  memory.roundRan(at(120));  // rounds keep coming: still kept
  EXPECT_FALSE(memory.giveBackIfDue(at(149)));
  EXPECT_TRUE(memory.giveBackIfDue(at(150)));
  EXPECT_EQ(memory.dueAt(), std::nullopt);
  EXPECT_FALSE(memory.giveBackIfDue(at(1000)));
}

TEST(MemoryReturn, KeepsTheReadingBuffersForSteadySnapshotsAndGivesThemBackWhenOneShrankFar) {
  platform::testing::TemporaryFolder folder;
  const auto readSnapshot = [&](const std::string& content) {
    std::ofstream(folder.path() / "snapshot.json", std::ios::trunc) << content;
    foundation::FileIdentity identity;
    auto bytes = json::readFileForParsing(folder.path() / "snapshot.json", identity);
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(json::readObjectDocument(bytes.value(), [](json::Value& root) { json::skip(root); }).ok());
  };
  // Starts with released buffers, so the size measured after the first read comes from this test's
  // snapshot alone.
  json::releaseThreadBuffers();
  MemoryReturn memory;
  const std::string large = R"({"a": ")" + std::string(24 << 20, 'x') + R"("})";
  readSnapshot(large);
  memory.roundRan(at(100));
  const std::size_t kept = json::threadBufferBytes();
  ASSERT_GE(kept, large.size());

  readSnapshot(large);
  memory.roundRan(at(110));
  EXPECT_FALSE(memory.lastRoundShrank());
  EXPECT_EQ(json::threadBufferBytes(), kept);

  // About 2 MiB after 24 MiB was kept, well under a quarter of it, so roundRan gives back at once
  // and the buffers read 0.
  readSnapshot(R"({"a": ")" + std::string(2 << 20, 'x') + R"("})");
  memory.roundRan(at(120));
  EXPECT_TRUE(memory.lastRoundShrank());
  EXPECT_EQ(json::threadBufferBytes(), 0u);
  EXPECT_EQ(memory.dueAt(), at(120) + MemoryReturn::kIdle);  // what comes next is kept again
}

}  // namespace
}  // namespace host
