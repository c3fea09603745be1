/*
 * Stresses writeFileAtomically under concurrent reads. A writer thread replaces one file 200
 * times, alternating between two contents of different sizes. Meanwhile the main thread reads the
 * whole file repeatedly and counts any read matching neither content as torn. Each test gets its
 * own folder from mkdtemp, which is removed afterwards.
 */
#include "platform/foundation/atomic_write.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace foundation {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class AtomicWriteUnderLoad : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "atomic-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(AtomicWriteUnderLoad, ReadersNeverSeeATornFile) {
  const fs::path target = folder / "state.json";
  const std::string a(64 * 1024, 'a');
  // The two contents differ in byte and length, so a half-replaced or truncated file cannot equal
  // either.
  const std::string b(96 * 1024, 'b');
  // Written once before the reader starts, so the reader always finds a file to read.
  ASSERT_FALSE(writeFileAtomically(target, a));

  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(writeFileAtomically(target, i % 2 ? a : b));
    done = true;
  });
  int torn = 0;
  while (!done) {
    const std::string seen = readAll(target);
    if (seen != a && seen != b) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace foundation
